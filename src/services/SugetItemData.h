#pragma once

#include <memory>
#include <string>

class IServiceModalWindow;

// One story window of a diary entry.
class SugetItemData {
public:
    SugetItemData(std::string src, std::string text, std::string modal, std::string pathSrc, std::string pathText,
                  std::string modalData)
        : src_(std::move(src)),
          text_(std::move(text)),
          modal_(std::move(modal)),
          pathSrc_(std::move(pathSrc)),
          pathText_(std::move(pathText)),
          modalData_(std::move(modalData)) {}

    // Queues the story window with the entry's picture and text.
    void apply(const std::shared_ptr<IServiceModalWindow>& modals) const;

    const std::string& getSrc() const { return src_; }
    const std::string& getText() const { return text_; }
    const std::string& getModal() const { return modal_; }
    const std::string& getPathSrc() const { return pathSrc_; }
    const std::string& getPathText() const { return pathText_; }
    const std::string& getModalData() const { return modalData_; }

private:
    std::string src_;        // translation key of a picture path
    std::string text_;       // translation key of the story text
    std::string modal_;      // window id
    std::string pathSrc_;    // node that receives the picture
    std::string pathText_;   // list view that receives the text
    std::string modalData_;  // default window data id
};
