/*
 * Carries one menu entry from the menu parser to the code that reads it. The constructor moves its
 * string arguments into private fields, nothing here changes them afterwards, and the getters hand
 * out references that live only as long as the entry.
 */
#pragma once

#include <string>

#include "content/TypeMenuItem.h"

// One entry of the menu list.
class MenuItemDto {
public:
    MenuItemDto(int number, TypeMenuItem type, std::string id, std::string bkg, float scale, std::string url,
                std::string srcRoomOpen, std::string srcRoomClose, std::string marketUrl)
        : number_(number),
          type_(type),
          id_(std::move(id)),
          bkg_(std::move(bkg)),
          scale_(scale),
          url_(std::move(url)),
          srcRoomOpen_(std::move(srcRoomOpen)),
          srcRoomClose_(std::move(srcRoomClose)),
          marketUrl_(std::move(marketUrl)) {}

    // The file's "type" text: 1 a cross-promotion, 2 a coming update, any
    // other value (or none) a location.
    static TypeMenuItem typeFromNumber(int value) {
        // The numbers are matched exactly, so 0, 3 or -1 all drop through to a location. A
        // mistyped number therefore shows up in the pack validator's menu check as an entry whose
        // id names no location, unless the id happens to match one.
        if (value == 1) return TypeMenuItem::ADS;
        if (value == 2) return TypeMenuItem::WAIT_FOR_UPDATE;
        return TypeMenuItem::LOCATION;
    }

    int getNumber() const { return number_; }
    TypeMenuItem getTypeMenuItem() const { return type_; }
    // For a location entry, the location's id.
    const std::string& getId() const { return id_; }
    const std::string& getBkg() const { return bkg_; }
    float getScale() const { return scale_; }
    const std::string& getUrl() const { return url_; }
    const std::string& getSrcRoomOpen() const { return srcRoomOpen_; }
    const std::string& getSrcRoomClose() const { return srcRoomClose_; }
    const std::string& getMarketUrl() const { return marketUrl_; }

private:
    int number_;
    TypeMenuItem type_;
    std::string id_;
    std::string bkg_;
    float scale_;
    std::string url_;
    std::string srcRoomOpen_;
    std::string srcRoomClose_;
    std::string marketUrl_;
};
