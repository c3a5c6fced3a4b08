/*
 * Turns an XML product list into IapProduct records, stopping at the first entry it cannot accept
 * and naming that entry by source and position. The ok flag is set only after the last product has
 * passed. On an error the products read before it stay in the result, so a caller has to test ok
 * before using them.
 */
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

#include <rapidxml.hpp>

#include "engine/plugins/SandboxPurchasePlugin.h"

namespace engine {
namespace {

std::string attribute(rapidxml::xml_node<>* node, const char* name, const std::string& fallback) {
    auto* a = node->first_attribute(name);
    return a ? std::string(a->value(), a->value_size()) : fallback;
}

}  // namespace

IapCatalogueResult parseIapCatalogue(const std::string& xml, const std::string& sourceName) {
    IapCatalogueResult result;
    // RapidXML parses in place and writes into the text, so it gets its own zero-terminated copy.
    // The nodes point into this buffer, which has to live as long as they are read.
    std::vector<char> buffer(xml.begin(), xml.end());
    buffer.push_back('\0');
    rapidxml::xml_document<> doc;
    try {
        doc.parse<0>(buffer.data());
    } catch (const rapidxml::parse_error& e) {
        result.error = sourceName + ": not well-formed XML: " + e.what();
        return result;
    }
    auto* root = doc.first_node("catalogue");
    if (!root) {
        result.error = sourceName + ": no root element <catalogue>";
        return result;
    }
    std::set<std::string> names;
    int index = 0;
    for (auto* node = root->first_node("product"); node; node = node->next_sibling("product")) {
        ++index;
        const std::string where = sourceName + ": <product> #" + std::to_string(index);
        IapProduct p;
        if (!node->first_attribute("name") || node->first_attribute("name")->value_size() == 0) {
            result.error = where + ": attribute \"name\" is missing or empty";
            return result;
        }
        p.name = attribute(node, "name", "");
        if (!names.insert(p.name).second) {
            result.error = where + ": attribute \"name\": \"" + p.name + "\" is listed twice";
            return result;
        }
        // Only the name is required: a product with nothing but the name "gems" gets the id
        // "gems", the type "consumable", the price 0 and the localized price "0".
        p.id = attribute(node, "id", p.name);
        p.type = attribute(node, "type", "consumable");
        p.title = attribute(node, "title", "");
        p.description = attribute(node, "description", "");
        const std::string price = attribute(node, "price", "0");
        // strtof() sets errno on overflow but does not clear it, so an old value would refuse a
        // good price.
        errno = 0;
        char* end = nullptr;
        const float value = std::strtof(price.c_str(), &end);
        // The whole text must be a number: "5" passes, while "5 USD" stops at the space and is
        // refused. isfinite() turns away "inf" and "nan", which strtof() accepts.
        if (price.empty() || end != price.c_str() + price.size() || errno != 0 || !std::isfinite(value) ||
            value < 0.f) {
            result.error = where + ": attribute \"price\": \"" + price + "\" is not a price";
            return result;
        }
        p.priceValue = value;
        p.localizedPrice = attribute(node, "localized_price", price);
        p.currencyCode = attribute(node, "currency", "");
        result.products.push_back(std::move(p));
    }
    result.ok = true;
    return result;
}

}  // namespace engine
