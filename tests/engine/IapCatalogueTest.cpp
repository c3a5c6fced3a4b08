/*
 * Google Test checks on parseIapCatalogue(), which turns catalogue XML into a list of products or
 * an error text. They cover the fixture and the shipped catalogue, one product with every
 * attribute set, and a table of broken inputs. The parser is given the XML as text plus a source
 * name for its messages, so the tests read files themselves.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/plugins/SandboxPurchasePlugin.h"

using engine::parseIapCatalogue;

namespace {
// A file that cannot be opened gives an empty string and no error here, so the failure shows up
// later, in the check on the parse result.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream os;
    os << in.rdbuf();
    return os.str();
}

// The order counts: it is compared with the products in the order the parser returns them.
const std::vector<std::string> kBankPacks{
    "first_crystall_real_lumivale", "second_crystall_real_lumivale", "third_crystall_real_lumivale",
    "first_monet_real_lumivale",    "second_monet_real_lumivale",
};
}  // namespace

TEST(IapCatalogue, FixtureAndShippedCatalogueHoldTheFiveBankPacks) {
    for (const std::string& path : {std::string(LUMIVALE_FIXTURES "/plugins/iap_catalogue.xml"),
                                   std::string(LUMIVALE_RES "/data/sandbox/iap_catalogue.xml")}) {
        SCOPED_TRACE(path);
        const auto result = parseIapCatalogue(readFile(path), path);
        ASSERT_TRUE(result.ok) << result.error;
        std::vector<std::string> names;
        for (const auto& p : result.products) {
            names.push_back(p.name);
            EXPECT_EQ(p.id, p.name) << "id defaults to the name";
            EXPECT_EQ(p.type, "consumable");
            EXPECT_GT(p.priceValue, 0.f);
            EXPECT_FALSE(p.localizedPrice.empty());
            EXPECT_EQ(p.currencyCode, "USD");
            // A catalogue describes what can be bought, so the fields that belong to a purchase
            // stay empty.
            EXPECT_TRUE(p.receipt.empty() && p.transactionId.empty());
        }
        EXPECT_EQ(names, kBankPacks);
    }
}

TEST(IapCatalogue, ReadsEveryAttribute) {
    const auto result = parseIapCatalogue(
        R"(<catalogue><product name="n" id="com.x.n" type="non_consumable" title="T" description="D"
                       price="4.5" localized_price="4,50 €" currency="EUR"/></catalogue>)",
        "inline");
    ASSERT_TRUE(result.ok) << result.error;
    // Fatal on purpose: the next line indexes the first product.
    ASSERT_EQ(result.products.size(), 1u);
    const auto& p = result.products[0];
    EXPECT_EQ(p.name, "n");
    EXPECT_EQ(p.id, "com.x.n");
    EXPECT_EQ(p.type, "non_consumable");
    EXPECT_EQ(p.title, "T");
    EXPECT_EQ(p.description, "D");
    EXPECT_FLOAT_EQ(p.priceValue, 4.5f);
    EXPECT_EQ(p.localizedPrice, "4,50 €");
    EXPECT_EQ(p.currencyCode, "EUR");
}

TEST(IapCatalogue, ErrorsNameTheSourceElementAndAttribute) {
    struct Case {
        std::string xml;
        std::vector<std::string> mentions;
    };
    // Products are numbered from 1, and a repeated name is blamed on the later one: two products
    // called "a" give an error at #2. For a bad price the message also quotes the value, here "two
    // dollars".
    const std::vector<Case> cases{
        {"<products/>", {"src.xml", "<catalogue>"}},
        {"<catalogue><product name=\"a\"", {"src.xml", "XML"}},
        {"<catalogue><product price=\"1\"/></catalogue>", {"src.xml", "<product> #1", "\"name\""}},
        {"<catalogue><product name=\"a\"/><product name=\"a\"/></catalogue>",
         {"src.xml", "<product> #2", "\"name\"", "twice"}},
        {"<catalogue><product name=\"a\" price=\"-1\"/></catalogue>", {"<product> #1", "\"price\""}},
        {readFile(LUMIVALE_FIXTURES "/plugins/iap_catalogue_bad_price.xml"),
         {"src.xml", "<product> #2", "\"price\"", "two dollars"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        // "src.xml" is only a label for the messages; the text parsed is the case's own XML.
        const auto result = parseIapCatalogue(c.xml, "src.xml");
        EXPECT_FALSE(result.ok);
        for (const auto& m : c.mentions) EXPECT_NE(result.error.find(m), std::string::npos) << result.error;
    }
}
