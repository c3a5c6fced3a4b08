/*
 * Turns two XML files into the window list and the window data sets, and hands each result to the
 * service built from it. XmlFile reads and parses a file, and its lookups throw a ContentError
 * when something is absent, so the readers need no null checks. The readers walk the entries with
 * forEachEntry and fill a map keyed by id. The map is returned only once the whole file has been
 * read, so an error part-way yields no partial result.
 */
#include "windows/ModalLoaders.h"

#include <vector>

#include <rapidxml.hpp>

#include "core/Helper.h"
#include "content/ContentError.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "windows/CommandDecoratorAudio.h"
#include "windows/CommandTryClosePassedWindow.h"
#include "core/NullStrategyBtn.h"
#include "windows/ServiceDefaultModalDataImpl.h"
#include "windows/ServiceModalWindowsImpl.h"

namespace {
using XmlNode = rapidxml::xml_node<>;

// The parsed document keeps pointers into its text, so both live together.
// The window files need every child element after the first, whatever its
// name, which the shared reader does not walk; the errors are the shared
// ContentError all the same.
struct XmlFile {
    std::string name;
    // RapidXML parses in place: it writes terminators into this buffer, and the names and values
    // in doc point into it. The buffer must not be resized after the parse, and its place before
    // doc makes it outlive the nodes.
    std::vector<char> text;
    rapidxml::xml_document<> doc;

    explicit XmlFile(const std::string& file) : name(file) {
        engine::FileReadResult read = engine::FileUtils::getInstance().readFile(file);
        if (!read) throw ContentError::unreadable(file, read.error);
        text.assign(read.data.begin(), read.data.end());
        // The parser stops at a zero byte, not at a length, so this must come before parse. An
        // empty text parses without error and fails later, in root.
        text.push_back('\0');
        try {
            doc.parse<0>(text.data());
        } catch (const rapidxml::parse_error& e) {
            // The error position points into text, so the subtraction gives a byte offset from the
            // start of the file.
            const long offset = static_cast<long>(e.where<char>() - text.data());
            throw ContentError::malformed(file, e.what(), offset);
        }
    }

    XmlNode& root(const char* name) {
        XmlNode* node = doc.first_node(name);
        if (!node) throw ContentError::missingRoot(this->name, name);
        return *node;
    }

    XmlNode& child(XmlNode& parent, const char* name) {
        XmlNode* node = parent.first_node(name);
        if (!node) throw ContentError::missingElement(this->name, parent.name(), name);
        return *node;
    }

    // Only a missing attribute throws; one that is present but empty gives an empty string.
    std::string attribute(XmlNode& element, const char* name) {
        auto* attr = element.first_attribute(name);
        if (!attr) throw ContentError::missingAttribute(this->name, element.name(), name);
        return std::string(attr->value(), attr->value_size());
    }
};

// Every element child of `parent`, whatever its name, starting from the
// first one called `firstName`.
template <typename Fn>
void forEachEntry(XmlNode& parent, const char* firstName, Fn fn) {
    // The name only finds the start, and next_sibling then takes elements of any name. With
    // children a, modal, b and firstName "modal", fn gets modal and b but not a. With no match the
    // loop does not run.
    for (XmlNode* node = parent.first_node(firstName); node; node = node->next_sibling())
        if (node->type() == rapidxml::node_element) fn(*node);
}

std::shared_ptr<IStrategyBtn> commandForButton(const std::string& act, const std::string& data,
                                               const std::string& audio) {
    std::shared_ptr<IStrategyBtn> command;
    if (act == "close")
        command = std::make_shared<CommandTryClosePassedWindow>(data);
    else
        command = std::make_shared<NullStrategyBtn>();
    // The audio wraps whichever command was chosen, so a button with an unrecognised act still
    // gets its sound.
    if (!audio.empty()) command = std::make_shared<CommandDecoratorAudio>(command, audio);
    return command;
}
}  // namespace

InitDataServiceModals ModalLoaders::readWindowList(const std::string& file) {
    XmlFile xml(file);
    InitDataServiceModals windows;
    forEachEntry(xml.root("modals"), "modal", [&](XmlNode& node) {
        auto entry = std::make_shared<DataInitModal>();
        const std::string id = xml.attribute(node, "id");
        entry->path = xml.attribute(node, "path");
        entry->type = xml.attribute(node, "type");
        entry->data = xml.attribute(node, "data");
        // A repeated id replaces the earlier entry, so the last one in the file wins.
        windows[id] = std::move(entry);
    });
    return windows;
}

std::map<std::string, DataModals> ModalLoaders::readDataSets(const std::string& file) {
    XmlFile xml(file);
    std::map<std::string, DataModals> dataSets;
    forEachEntry(xml.root("modals"), "modal_data", [&](XmlNode& node) {
        DataModals data;
        const std::string id = xml.attribute(node, "id");
        data.setIsSwallowTouch(Helper::getValFromString<int>(xml.attribute(node, "is_swallow"), 0) == 1);
        // Each data set must have btns, texts, scrolls, sprites and animated, since child throws
        // without them; the first four may be empty.
        forEachEntry(xml.child(node, "btns"), "btn", [&](XmlNode& btn) {
            const std::string name = xml.attribute(btn, "name");
            const std::string value = xml.attribute(btn, "value");
            const std::string act = xml.attribute(btn, "act");
            const std::string target = xml.attribute(btn, "data");
            const std::string audio = xml.attribute(btn, "audio");
            if (id == "MODAL_INVENTORY") ENGINE_LOG_DEBUG("INventary data");
            data.addBtnHandlers(name, ItemForBtn(commandForButton(act, target, audio), value));
        });
        forEachEntry(xml.child(node, "texts"), "text", [&](XmlNode& text) {
            data.addTextHandlers(xml.attribute(text, "name"), xml.attribute(text, "value"));
        });
        forEachEntry(xml.child(node, "scrolls"), "scroll", [&](XmlNode& scroll) {
            data.addScrollHandlers(xml.attribute(scroll, "name"), xml.attribute(scroll, "value"));
        });
        forEachEntry(xml.child(node, "sprites"), "sprite", [&](XmlNode& sprite) {
            data.addSpriteHandlers(xml.attribute(sprite, "name"), xml.attribute(sprite, "value"));
        });
        data.setAnimatedNode(xml.attribute(xml.child(node, "animated"), "node"));
        dataSets[id] = std::move(data);
    });
    return dataSets;
}

std::shared_ptr<ServiceModalWindowsImpl> ModalLoaders::loadModalsService(const std::string& file) {
    return std::make_shared<ServiceModalWindowsImpl>(readWindowList(file));
}

std::shared_ptr<ServiceDefaultModalDataImpl> ModalLoaders::loadModalDataService(const std::string& file) {
    return std::make_shared<ServiceDefaultModalDataImpl>(readDataSets(file));
}
