#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/LocationDto.h"
#include "content/MenuItemDto.h"
#include "content/XmlFile.h"
#include "services/DemandForLocation.h"
#include "services/DemandItem.h"
#include "services/TypeCurrency.h"
#include "services/TypeTool.h"

class BuyItemMapped;
class DataCurrency;
class ProductDescription;
class ProductInStore;
class SugetItem;

// Turns one parsed data file into the records it describes. Each function
// walks the elements in file order and throws a ContentError for anything
// required that is missing; none of them touches the registry, so a failed
// file leaves nothing half-registered.
class ContentParsers {
public:
    using StarTable = std::map<std::string, std::map<int, int>>;
    using StarTableFloat = std::map<std::string, std::map<int, float>>;

    struct LocationRules {
        std::map<std::string, DemandForLocation> demands;  // only locations with a <demand>
        std::map<std::string, bool> openFlags;             // every location
    };

    // The location list: every "path" in file order.
    static std::vector<std::string> locationPaths(const XmlFile& file);
    static std::shared_ptr<LocationDto> location(const XmlFile& file);
    // Menu entries sorted by number; equal numbers keep file order.
    static std::vector<std::shared_ptr<MenuItemDto>> menuItems(const XmlFile& file);

    static LocationRules locationRules(const XmlFile& file);
    static int adsAward(const XmlFile& file);
    // location id → (star → point), integer and float forms.
    static StarTable starTable(const XmlFile& file);
    static StarTableFloat starTableFloat(const XmlFile& file);
    // Keyed by tool type; a later item of the same type wins.
    static std::map<TypeTool, std::shared_ptr<ProductDescription>> toolDescriptions(const XmlFile& file);
    static std::map<TypeTool, int> toolEnergy(const XmlFile& file);
    // star total → maximum-energy factor; a later level with the same star wins.
    static std::map<int, float> levels(const XmlFile& file);
    static std::vector<std::string> hints(const XmlFile& file);
    static std::vector<std::shared_ptr<ProductInStore>> storeProducts(const XmlFile& file);
    static std::vector<DemandItem> sugetDemands(const XmlFile& file);
    static std::vector<std::shared_ptr<SugetItem>> sugets(const XmlFile& file);
    static std::vector<std::shared_ptr<DataCurrency>> currencies(const XmlFile& file);
    // Both currencies must be present.
    static std::map<TypeCurrency, int> startCurrencies(const XmlFile& file);
    static std::map<std::string, float> balance(const XmlFile& file);
    static std::vector<std::shared_ptr<BuyItemMapped>> iaps(const XmlFile& file);
};
