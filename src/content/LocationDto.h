#pragma once

#include <string>
#include <vector>

#include "content/HoObjectDto.h"

// One location as its file describes it; never changed after loading.
class LocationDto {
public:
    LocationDto(std::string id, std::string name, std::string pathCsb, std::string bkgMusic,
                std::vector<HoObjectDto> objects)
        : id_(std::move(id)),
          name_(std::move(name)),
          pathCsb_(std::move(pathCsb)),
          bkgMusic_(std::move(bkgMusic)),
          objects_(std::move(objects)) {}

    const std::string& getId() const { return id_; }
    const std::string& getName() const { return name_; }
    // The location's scene layout.
    const std::string& getPathCsb() const { return pathCsb_; }
    const std::string& getBkgMusic() const { return bkgMusic_; }
    // Hidden objects in file order.
    const std::vector<HoObjectDto>& getObjects() const { return objects_; }

private:
    std::string id_;
    std::string name_;
    std::string pathCsb_;
    std::string bkgMusic_;
    std::vector<HoObjectDto> objects_;
};
