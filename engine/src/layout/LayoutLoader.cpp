/*
 * Turns an XML layout into a tree of scene nodes, plus optional key-frame data for animating it.
 * load() reads the file and passes its text to parse(), where a Parser checks elements against the
 * kind table, creates nodes, applies attributes and descends into children; the timeline comes
 * last because its tracks must name nodes of the finished tree. Inside the parser a problem is
 * thrown as LayoutError and run() turns it into result.error, so one bad attribute refuses the
 * whole layout. createNode() and createTimeline() share a cache of key-frame data keyed by
 * resource path, while picturesOf() collects picture names without building anything.
 */
#include "engine/layout/LayoutLoader.h"

#include <rapidxml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <unordered_map>
#include <vector>

#include "engine/core/FloatChars.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

using XmlNode = rapidxml::xml_node<char>;
using XmlAttr = rapidxml::xml_attribute<char>;

// Thrown inside the loader only, caught at its entry; carries the message.
struct LayoutError {
    // Complete text with file and node already in it; run() copies it unchanged into result.error.
    std::string message;
};

// Selects the case in Parser::create(). A new kind needs a value here, a row in kKinds and a case
// there.
enum class Kind { Node, Layer, Sprite, Image, Button, Text, Label, Scroll, List, Bar };

// Must stay an aggregate. An initializer_list only points at its array, and that array lives as
// long as the table because the braces initialise the member directly; a constructor taking the
// list would leave it dangling.
struct KindInfo {
    const char* tag;
    Kind kind;
    std::initializer_list<const char*> own;  // attributes beyond the common ones
};

// Attributes accepted on every kind. build() reads them itself, so a name added here also needs a
// setter call there, or it would be accepted without effect.
const char* const kCommon[] = {"name", "pos", "size", "anchor", "scale", "rotation",
                               "opacity", "color", "visible", "z", "tag"};

// The gate for kind-specific attributes: build() refuses a name missing from the row before
// create() sees it. So although widgetProps() reads "swallow" for a scroll view too, <scroll
// swallow="true"> is an error because its row does not list it.
const KindInfo kKinds[] = {
    {"node", Kind::Node, {}},
    {"layer", Kind::Layer, {"fill"}},
    {"sprite", Kind::Sprite, {"picture", "flip-x", "flip-y"}},
    {"image", Kind::Image, {"picture", "touch", "swallow"}},
    {"button", Kind::Button,
     {"normal", "pressed", "disabled", "title", "font", "font-size", "title-color", "enabled", "touch", "swallow"}},
    {"text", Kind::Text, {"text", "font", "font-size", "text-color", "h-align", "v-align", "adapt", "touch"}},
    {"label", Kind::Label, {"text", "font", "font-size", "text-color", "h-align", "v-align"}},
    {"scroll", Kind::Scroll, {"direction", "inner", "bounce", "scroll-bar", "clip", "touch"}},
    {"list", Kind::List, {"direction", "bounce", "scroll-bar", "clip", "margin", "gravity", "touch"}},
    {"bar", Kind::Bar, {"picture", "percent", "direction"}},
};

// Matches the tag exactly, case included, and returns a pointer into the static table, so the
// result stays valid for the whole run. Null means the kind is unknown, and callers use that as
// the test for a node element.
const KindInfo* findKind(const std::string& tag) {
    for (const auto& k : kKinds)
        if (tag == k.tag) return &k;
    return nullptr;
}

// Built from the table so that error messages follow it when a kind is added.
std::string kindList() {
    std::string out;
    for (const auto& k : kKinds) {
        if (!out.empty()) out += ", ";
        out += k.tag;
    }
    return out;
}

// Handles one document. The only state is the name used in messages; XML nodes and attributes are
// passed along by reference and point into the buffer owned by run(), so none of them may be kept
// after run() returns.
class Parser {
public:
    explicit Parser(std::string file) : file_(std::move(file)) {}

    // Does not let parse errors or LayoutError escape: the result holds either a node, perhaps
    // with a timeline, or an error text.
    LayoutResult run(const std::string& xml) {
        LayoutResult result;
        // rapidxml parses in place: it writes terminators into the text and its names and values
        // point there. It therefore needs a writable, zero-terminated copy, declared before doc so
        // that it outlives it.
        std::vector<char> buf(xml.begin(), xml.end());
        buf.push_back('\0');
        rapidxml::xml_document<char> doc;
        try {
            doc.parse<0>(buf.data());
        } catch (const rapidxml::parse_error& e) {
            // The parser reports the error as a pointer into buf, so the difference is a character
            // offset. Counting newlines before it and adding 1 gives a line number that starts at
            // 1; the min() keeps the range inside the buffer.
            const size_t offset = static_cast<size_t>(e.where<char>() - buf.data());
            const long line = 1 + std::count(buf.begin(), buf.begin() + static_cast<long>(std::min(offset, buf.size())), '\n');
            result.error = file_ + ": not well-formed XML at line " + std::to_string(line) + ": " + e.what();
            return result;
        }
        try {
            XmlNode* layout = doc.first_node();
            if (!layout || std::string(layout->name()) != "layout")
                throw LayoutError{file_ + ": the root element must be <layout>"};
            for (XmlAttr* a = layout->first_attribute(); a; a = a->next_attribute())
                if (std::string(a->name()) != "version")
                    throw LayoutError{file_ + ": <layout>: unknown attribute '" + a->name() + "'"};
            // Both elements are only noted in the loop and processed after it, so <timeline> may
            // stand before or after the root node. Exactly one root node is required; the timeline
            // is optional.
            XmlNode* rootEl = nullptr;
            XmlNode* timelineEl = nullptr;
            for (XmlNode* c = layout->first_node(); c; c = c->next_sibling()) {
                const std::string tag = c->name();
                if (tag == "timeline") {
                    if (timelineEl) throw LayoutError{file_ + ": more than one <timeline>"};
                    timelineEl = c;
                } else if (findKind(tag)) {
                    if (rootEl) throw LayoutError{file_ + ": <layout> holds more than one root node"};
                    rootEl = c;
                } else {
                    throw LayoutError{file_ + ": unknown node kind <" + tag + ">; known kinds: " + kindList() +
                                      " (and <timeline>)"};
                }
            }
            if (!rootEl) throw LayoutError{file_ + ": <layout> holds no node"};
            // The empty parent path marks the root, whose own path is then just its shown name.
            result.node = build(*rootEl, "");
            result.node->setLayoutName(file_);
            // Must follow build(): timeline() looks up the node of each track in the finished
            // tree.
            if (timelineEl) result.timeline = timeline(*timelineEl, *result.node);
        } catch (const LayoutError& e) {
            // The failure may come from the timeline after the tree was already built, so both
            // parts are dropped and a caller can't receive half a layout.
            result.node.reset();
            result.timeline.reset();
            result.error = e.message;
        }
        return result;
    }

private:
    // ---- errors
    [[noreturn]] void fail(const std::string& path, const std::string& what) const {
        // An empty path stands for the top of the tree, as when build() reports an unknown kind
        // with no parent.
        throw LayoutError{file_ + ": node '" + (path.empty() ? std::string("(root)") : path) + "': " + what};
    }
    // Adds the attribute name and leaves the throwing to fail(). Being noreturn lets value readers
    // such as boolean() and choice() end in it without a return statement.
    [[noreturn]] void failAttr(const std::string& path, const char* attr, const std::string& what) const {
        fail(path, std::string("attribute '") + attr + "': " + what);
    }

    // ---- values
    std::vector<float> numbers(const std::string& path, XmlAttr& a, size_t minCount, size_t maxCount) const {
        // Reads a list of numbers separated by spaces or commas. For "10, 20" the first pass reads
        // 10 and stops at the comma, the second skips the comma and the space, reads 20 and ends
        // at the end of the value.
        std::vector<float> out;
        const char* p = a.value();
        const char* end = p + a.value_size();
        while (p < end) {
            while (p < end && (*p == ' ' || *p == ',' || *p == '\t' || *p == '\n' || *p == '\r')) ++p;
            // Trailing separators end the list here instead of being parsed as a broken number.
            if (p == end) break;
            float v = 0.f;
            // A leading plus sign is stepped over before the conversion, so "+5" reads the same as
            // "5".
            if (*p == '+') ++p;
            auto [next, ec] = engine::fromChars(p, end, v);
            // The conversion stops at the first character it can't use, so what follows must be a
            // separator or the end. This is what refuses "10px", which would otherwise pass as 10.
            if (ec != std::errc() || (next < end && *next != ' ' && *next != ',' && *next != '\t'))
                failAttr(path, a.name(), std::string("'") + a.value() + "' is not a number");
            // fromChars reads "inf" and "nan"; no placement, size, angle or
            // count means either, and later conversions would be undefined.
            if (!std::isfinite(v))
                failAttr(path, a.name(), std::string("'") + a.value() + "' is not a finite number");
            out.push_back(v);
            p = next;
        }
        // An empty value arrives here with no numbers and fails the minimum. Callers rely on this
        // check to index the result up to minCount without testing its size.
        if (out.size() < minCount || out.size() > maxCount) {
            std::string want = minCount == maxCount ? std::to_string(minCount)
                                                    : std::to_string(minCount) + " to " + std::to_string(maxCount);
            failAttr(path, a.name(), std::string("'") + a.value() + "' needs " + want + " number" +
                                         (maxCount > 1 ? "s" : ""));
        }
        return out;
    }
    // Element 0 exists because numbers() throws unless it found exactly one value.
    float number(const std::string& path, XmlAttr& a) const { return numbers(path, a, 1, 1)[0]; }
    int integer(const std::string& path, XmlAttr& a) const {
        const float v = number(path, a);
        // The range first: converting a float outside int's range is undefined.
        constexpr float kIntLimit = 2147483648.0f;  // 2^31, exact in a float
        // The upper bound is exclusive because 2^31 itself does not fit an int, while -2^31 does.
        if (!(v >= -kIntLimit && v < kIntLimit))
            failAttr(path, a.name(), std::string("'") + a.value() + "' is out of the whole-number range");
        // Refuses "1.5" rather than cutting it to 1; "2.0" is accepted as 2.
        if (v != std::trunc(v))
            failAttr(path, a.name(), std::string("'") + a.value() + "' is not a whole number");
        return static_cast<int>(v);
    }
    bool boolean(const std::string& path, XmlAttr& a) const {
        const std::string v = a.value();
        if (v == "true" || v == "1" || v == "yes") return true;
        if (v == "false" || v == "0" || v == "no") return false;
        failAttr(path, a.name(), "'" + v + "' is not true or false");
    }
    // Takes the number already parsed, with the attribute passed only for the message. The range
    // test comes before the cast, as a float outside the target's range has no defined conversion:
    // 255 passes, 256 and 12.5 are refused.
    uint8_t byte(const std::string& path, XmlAttr& a, float v) const {
        if (!(v >= 0.f && v <= 255.f) || v != std::trunc(v))
            failAttr(path, a.name(), std::string("'") + a.value() + "' needs whole numbers from 0 to 255");
        return static_cast<uint8_t>(v);
    }
    // With alpha allowed the fourth number is optional and defaults to opaque: "255,0,0" gives
    // 255, 0, 0, 255. Without it a fourth number is an error instead of being ignored.
    Color4B color(const std::string& path, XmlAttr& a, bool alpha) const {
        auto v = numbers(path, a, 3, alpha ? 4 : 3);
        return Color4B{byte(path, a, v[0]), byte(path, a, v[1]), byte(path, a, v[2]),
                       v.size() > 3 ? byte(path, a, v[3]) : uint8_t{255}};
    }
    // E has to be written out at the call, since the nested braces of the options give the
    // compiler nothing to deduce it from.
    template <typename E>
    E choice(const std::string& path, XmlAttr& a, std::initializer_list<std::pair<const char*, E>> options) const {
        // Collects the options passed over so far. When nothing matches, the loop has seen them
        // all and the message can list the full set.
        std::string known;
        for (const auto& [text, value] : options) {
            if (std::strcmp(a.value(), text) == 0) return value;
            known += known.empty() ? text : std::string(", ") + text;
        }
        failAttr(path, a.name(), std::string("'") + a.value() + "' is not one of " + known);
    }

    // ---- nodes
    std::shared_ptr<Node> build(XmlNode& el, const std::string& parentPath) {
        // Recursive: creates the node for one element, applies the common attributes, then builds
        // its children. The path grows on the way down and serves only messages; an unnamed sprite
        // inside "panel" is shown as "panel.<sprite>".
        const std::string tag = el.name();
        const KindInfo* info = findKind(tag);
        XmlAttr* nameAttr = el.first_attribute("name");
        const std::string name = nameAttr ? nameAttr->value() : "";
        const std::string shownName = name.empty() ? "<" + tag + ">" : name;
        const std::string path = parentPath.empty() ? shownName : parentPath + "." + shownName;
        // Reported against the parent, because the element itself is not a usable node. For the
        // root, run() has already made this check. It must come before the attribute loop, which
        // dereferences info.
        if (!info) fail(parentPath, "unknown node kind <" + tag + ">; known kinds: " + kindList());

        // Indexing the attributes first validates every name before anything is created, and
        // catches duplicates, which rapidxml itself lets through.
        std::unordered_map<std::string, XmlAttr*> attrs;
        for (XmlAttr* a = el.first_attribute(); a; a = a->next_attribute()) {
            const std::string an = a->name();
            const bool common = std::find_if(std::begin(kCommon), std::end(kCommon),
                                             [&](const char* c) { return an == c; }) != std::end(kCommon);
            const bool own = std::find_if(info->own.begin(), info->own.end(),
                                          [&](const char* c) { return an == c; }) != info->own.end();
            if (!common && !own) fail(path, "unknown attribute '" + an + "' for <" + tag + ">");
            if (attrs.count(an)) fail(path, "attribute '" + an + "' given twice");
            attrs[an] = a;
        }
        // Null means the attribute was not given, so the node keeps its default. The lambda refers
        // to the local map and is valid only during this call; create() uses it but must not store
        // it.
        auto get = [&](const char* n) -> XmlAttr* {
            auto it = attrs.find(n);
            return it == attrs.end() ? nullptr : it->second;
        };

        std::shared_ptr<Node> node = create(*info, path, get);
        node->setName(name);

        // Size after the kind's own content (which may give a natural size).
        if (XmlAttr* a = get("size")) {
            auto v = numbers(path, *a, 2, 2);
            // Zero is allowed; only negative sizes are refused.
            if (v[0] < 0.f || v[1] < 0.f) failAttr(path, "size", "sizes cannot be negative");
            // A label takes its size as text dimensions rather than as a content size. The cast
            // holds because create() returns a Label for this kind.
            if (info->kind == Kind::Label)
                static_cast<Label&>(*node).setDimensions(v[0], v[1]);
            else
                node->setContentSize({v[0], v[1]});
        }
        if (XmlAttr* a = get("anchor")) {
            auto v = numbers(path, *a, 2, 2);
            node->setAnchorPoint({v[0], v[1]});
        }
        if (XmlAttr* a = get("pos")) {
            auto v = numbers(path, *a, 2, 2);
            node->setPosition(v[0], v[1]);
        }
        // One number scales both axes: "2" gives 2 and 2, "2 0.5" gives 2 and 0.5.
        if (XmlAttr* a = get("scale")) {
            auto v = numbers(path, *a, 1, 2);
            node->setScaleX(v[0]);
            node->setScaleY(v.size() > 1 ? v[1] : v[0]);
        }
        if (XmlAttr* a = get("rotation")) node->setRotation(number(path, *a));
        // Goes through byte(), so "300" and "12.5" are errors and not clamped or rounded.
        if (XmlAttr* a = get("opacity")) node->setOpacity(byte(path, *a, number(path, *a)));
        if (XmlAttr* a = get("color")) {
            // Takes three numbers only; transparency of a node is set through "opacity".
            const Color4B c = color(path, *a, false);
            node->setColor(Color3B{c.r, c.g, c.b});
        }
        if (XmlAttr* a = get("visible")) node->setVisible(boolean(path, *a));
        if (XmlAttr* a = get("z")) node->setLocalZOrder(integer(path, *a));
        if (XmlAttr* a = get("tag")) node->setTag(integer(path, *a));

        // Non-null only for <list>, whose children have to be added as list items instead of plain
        // child nodes. The cast relies on create() returning a ListView for this kind.
        auto* list = info->kind == Kind::List ? static_cast<ui::ListView*>(node.get()) : nullptr;
        for (XmlNode* c = el.first_node(); c; c = c->next_sibling()) {
            // Text between elements shows up as data nodes in rapidxml; they carry no layout and
            // are skipped.
            if (c->type() != rapidxml::node_element) continue;
            auto child = build(*c, path);
            if (list)
                list->pushBackCustomItem(child);
            else
                node->addChild(child);
        }
        // Run once after the last item, when all children and the list's own size are known.
        if (list) list->doLayout();
        return node;
    }

    // Creates the object for a kind and applies the attributes in its kKinds row. Common
    // attributes are left to build(), which sets them afterwards and so overrides anything set
    // here, such as the anchor of a filled layer.
    template <typename Get>
    std::shared_ptr<Node> create(const KindInfo& info, const std::string& path, Get&& get) {
        // An absent or empty attribute means no picture and is not an error. A name that is given
        // but fails to load refuses the whole layout.
        auto picture = [&](const char* attr, auto&& loader) {
            XmlAttr* a = get(attr);
            if (!a || a->value_size() == 0) return;
            if (!loader(std::string(a->value())))
                failAttr(path, attr, std::string("picture '") + a->value() + "' cannot be loaded");
        };
        // Shared by Text and Label, which offer the same settings under differently named methods;
        // the caller passes the member functions to use.
        auto textProps = [&](auto& target, auto setFont, auto setSize, auto setColor, auto setH, auto setV) {
            if (XmlAttr* a = get("font")) (target.*setFont)(a->value());
            if (XmlAttr* a = get("font-size")) {
                const float s = number(path, *a);
                if (s <= 0.f) failAttr(path, "font-size", "must be above 0");
                (target.*setSize)(s);
            }
            if (XmlAttr* a = get("text-color")) (target.*setColor)(color(path, *a, true));
            if (XmlAttr* a = get("h-align"))
                (target.*setH)(choice<TextHAlignment>(path, *a, {{"left", TextHAlignment::LEFT},
                                                                {"center", TextHAlignment::CENTER},
                                                                {"right", TextHAlignment::RIGHT}}));
            if (XmlAttr* a = get("v-align"))
                (target.*setV)(choice<TextVAlignment>(path, *a, {{"top", TextVAlignment::TOP},
                                                                {"center", TextVAlignment::CENTER},
                                                                {"bottom", TextVAlignment::BOTTOM}}));
        };
        // Reads attributes for every widget kind that calls it; which of them a kind may really
        // carry is decided by its row in kKinds.
        auto widgetProps = [&](ui::Widget& w) {
            if (XmlAttr* a = get("touch")) w.setTouchEnabled(boolean(path, *a));
            if (XmlAttr* a = get("swallow")) w.setSwallowTouches(boolean(path, *a));
        };
        auto scrollProps = [&](ui::ScrollView& s, bool isList) {
            if (XmlAttr* a = get("direction")) {
                using D = ui::ScrollView::Direction;
                // A list has to run along one axis, so "both" and "none" are accepted for a plain
                // scroll view only.
                if (isList)
                    s.setDirection(choice<D>(path, *a, {{"horizontal", D::HORIZONTAL}, {"vertical", D::VERTICAL}}));
                else
                    s.setDirection(choice<D>(path, *a, {{"horizontal", D::HORIZONTAL},
                                                       {"vertical", D::VERTICAL},
                                                       {"both", D::BOTH},
                                                       {"none", D::NONE}}));
            }
            if (XmlAttr* a = get("bounce")) s.setBounceEnabled(boolean(path, *a));
            if (XmlAttr* a = get("scroll-bar")) s.setScrollBarEnabled(boolean(path, *a));
            if (XmlAttr* a = get("clip")) s.setClippingEnabled(boolean(path, *a));
            widgetProps(s);
        };

        switch (info.kind) {
            case Kind::Node: return Node::create();
            case Kind::Layer: {
                if (XmlAttr* a = get("fill")) {
                    auto l = LayerColor::create(color(path, *a, true));
                    // Set here as a default; an "anchor" attribute is applied later by build() and
                    // replaces it.
                    l->setAnchorPoint(Vec2::ZERO);
                    return l;
                }
                return Layer::create();
            }
            case Kind::Sprite: {
                auto s = Sprite::create();
                // Sprite::create() starts without a picture, so a sprite with no "picture"
                // attribute is valid and can be given one later from code.
                picture("picture", [&](const std::string& p) { return s->setTexture(p); });
                if (XmlAttr* a = get("flip-x")) s->setFlippedX(boolean(path, *a));
                if (XmlAttr* a = get("flip-y")) s->setFlippedY(boolean(path, *a));
                return s;
            }
            case Kind::Image: {
                auto v = ui::ImageView::create();
                picture("picture", [&](const std::string& p) { return v->loadTexture(p); });
                widgetProps(*v);
                return v;
            }
            case Kind::Button: {
                auto b = ui::Button::create();
                picture("normal", [&](const std::string& p) { return b->loadTextureNormal(p); });
                picture("pressed", [&](const std::string& p) { return b->loadTexturePressed(p); });
                picture("disabled", [&](const std::string& p) { return b->loadTextureDisabled(p); });
                if (XmlAttr* a = get("font")) b->setTitleFontName(a->value());
                if (XmlAttr* a = get("font-size")) {
                    const float s = number(path, *a);
                    if (s <= 0.f) failAttr(path, "font-size", "must be above 0");
                    b->setTitleFontSize(s);
                }
                if (XmlAttr* a = get("title-color")) {
                    // Button titles take no alpha, unlike "text-color" on texts and labels, so a
                    // fourth number is refused.
                    const Color4B c = color(path, *a, false);
                    b->setTitleColor(Color3B{c.r, c.g, c.b});
                }
                if (XmlAttr* a = get("title")) b->setTitleText(a->value());
                if (XmlAttr* a = get("enabled")) b->setEnabled(boolean(path, *a));
                widgetProps(*b);
                return b;
            }
            case Kind::Text: {
                auto t = ui::Text::create();
                textProps(*t, &ui::Text::setFontName, &ui::Text::setFontSize, &ui::Text::setTextColor,
                          &ui::Text::setTextHorizontalAlignment, &ui::Text::setTextVerticalAlignment);
                if (XmlAttr* a = get("text")) t->setString(a->value());
                // A text with a size is set inside it; without, it takes the
                // text's own size.
                if (XmlAttr* a = get("adapt")) {
                    // Only checks that "adapt" agrees with "size": "false" requires a size and
                    // "true" forbids one. Without "adapt", the presence of "size" alone decides.
                    const bool adapt = boolean(path, *a);
                    if (!adapt && !get("size")) failAttr(path, "adapt", "a text that does not adapt needs a size");
                    if (adapt && get("size")) failAttr(path, "adapt", "a text that adapts takes the text's size; drop 'size'");
                }
                widgetProps(*t);
                return t;
            }
            case Kind::Label: {
                auto l = Label::create();
                textProps(*l, &Label::setSystemFontName, &Label::setSystemFontSize, &Label::setTextColor,
                          &Label::setHorizontalAlignment, &Label::setVerticalAlignment);
                if (XmlAttr* a = get("text")) l->setString(a->value());
                return l;
            }
            case Kind::Scroll: {
                auto s = ui::ScrollView::create();
                scrollProps(*s, false);
                // The inner size is applied after the view's size (below).
                if (XmlAttr* a = get("inner")) {
                    auto v = numbers(path, *a, 2, 2);
                    // build() sets the size only after create() returns, which would be too late
                    // for the inner size. It is therefore applied here first, and build() sets the
                    // same value again.
                    if (XmlAttr* sz = get("size")) {
                        auto vs = numbers(path, *sz, 2, 2);
                        s->setContentSize({vs[0], vs[1]});
                    }
                    s->setInnerContainerSize({v[0], v[1]});
                }
                return s;
            }
            case Kind::List: {
                auto l = ui::ListView::create();
                // Has to come before the gravity below, which reads the direction set here.
                scrollProps(*l, true);
                if (XmlAttr* a = get("margin")) l->setItemsMargin(number(path, *a));
                if (XmlAttr* a = get("gravity")) {
                    using G = ui::ListView::Gravity;
                    // "center" means the axis across the list: with direction="horizontal" it
                    // becomes CENTER_VERTICAL, otherwise CENTER_HORIZONTAL. The other words map
                    // directly.
                    l->setGravity(choice<G>(path, *a, {{"left", G::LEFT}, {"right", G::RIGHT},
                                                       {"center", l->getDirection() == ui::ScrollView::Direction::HORIZONTAL
                                                                      ? G::CENTER_VERTICAL
                                                                      : G::CENTER_HORIZONTAL},
                                                       {"top", G::TOP}, {"bottom", G::BOTTOM}}));
                }
                return l;
            }
            case Kind::Bar: {
                auto b = ui::LoadingBar::create();
                picture("picture", [&](const std::string& p) { return b->loadTexture(p); });
                if (XmlAttr* a = get("percent")) {
                    const float p = number(path, *a);
                    // Both ends are included and fractions are allowed, so "0", "33.3" and "100"
                    // pass.
                    if (p < 0.f || p > 100.f) failAttr(path, "percent", std::string("'") + a->value() + "' is not within 0 to 100");
                    b->setPercent(p);
                }
                if (XmlAttr* a = get("direction")) {
                    using D = ui::LoadingBar::Direction;
                    b->setDirection(choice<D>(path, *a, {{"left", D::LEFT}, {"right", D::RIGHT}}));
                }
                return b;
            }
        }
        // Each kind returns from its case above, so this is reached only if a Kind is added
        // without one. It also means the function needs no dummy return value.
        fail(path, "unknown node kind");
    }

    // ---- key frames
    std::shared_ptr<const TimelineData> timeline(XmlNode& el, Node& root) {
        auto data = std::make_shared<TimelineData>();
        const std::string where = "<timeline>";
        // -1 marks "frames" as not given. Negative input is refused below, so the marker can't be
        // mistaken for a real value, and an explicit 0 stays distinct from a missing attribute.
        int frames = -1;
        for (XmlAttr* a = el.first_attribute(); a; a = a->next_attribute()) {
            const std::string n = a->name();
            if (n == "fps") {
                data->fps = number(where, *a);
                if (data->fps <= 0.f) failAttr(where, "fps", "must be above 0");
            } else if (n == "frames") {
                frames = integer(where, *a);
                if (frames < 0) failAttr(where, "frames", "cannot be negative");
            } else {
                throw LayoutError{file_ + ": <timeline>: unknown attribute '" + n + "'"};
            }
        }
        // Highest key frame over all tracks, not just the current one; it becomes the duration
        // when "frames" is absent.
        int last = 0;
        for (XmlNode* t = el.first_node(); t; t = t->next_sibling()) {
            if (t->type() != rapidxml::node_element) continue;
            if (std::string(t->name()) != "track")
                throw LayoutError{file_ + ": <timeline>: unknown element <" + t->name() + ">; expected <track>"};
            TimelineData::Track track;
            XmlAttr* nodeAttr = t->first_attribute("node");
            XmlAttr* propAttr = t->first_attribute("property");
            if (!nodeAttr) throw LayoutError{file_ + ": <timeline>: a <track> needs the attribute 'node'"};
            track.nodePath = nodeAttr->value();
            // Takes the place of a node path in messages, so errors in keys point to their track.
            const std::string trackWhere = "<track node='" + track.nodePath + "'>";
            if (!propAttr) failAttr(trackWhere, "property", "missing");
            for (XmlAttr* a = t->first_attribute(); a; a = a->next_attribute())
                if (std::string(a->name()) != "node" && std::string(a->name()) != "property")
                    fail(trackWhere, std::string("unknown attribute '") + a->name() + "'");
            using P = TimelineData::Property;
            track.property = choice<P>(trackWhere, *propAttr,
                                       {{"position", P::Position}, {"scale", P::Scale}, {"rotation", P::Rotation},
                                        {"opacity", P::Opacity}, {"visible", P::Visible}});
            // Catches a misspelt or renamed node while loading, rather than leaving a track that
            // moves nothing.
            if (!root.find(track.nodePath))
                failAttr(trackWhere, "node", "no node '" + track.nodePath + "' in the layout");
            for (XmlNode* k = t->first_node(); k; k = k->next_sibling()) {
                if (k->type() != rapidxml::node_element) continue;
                if (std::string(k->name()) != "key")
                    fail(trackWhere, std::string("unknown element <") + k->name() + ">; expected <key>");
                XmlAttr* f = k->first_attribute("frame");
                XmlAttr* v = k->first_attribute("value");
                if (!f) failAttr(trackWhere, "frame", "a <key> needs it");
                if (!v) failAttr(trackWhere, "value", "a <key> needs it");
                for (XmlAttr* a = k->first_attribute(); a; a = a->next_attribute())
                    if (std::string(a->name()) != "frame" && std::string(a->name()) != "value")
                        fail(trackWhere, std::string("<key>: unknown attribute '") + a->name() + "'");
                TimelineData::Key key;
                key.frame = integer(trackWhere, *f);
                if (key.frame < 0) failAttr(trackWhere, "frame", "cannot be negative");
                // Strictly ascending within a track: 0, 10, 20 passes, while 0, 10, 10 is refused.
                // Code using the keys can rely on the order without sorting. Different tracks may
                // use the same frames.
                if (!track.keys.empty() && key.frame <= track.keys.back().frame)
                    failAttr(trackWhere, "frame", "key frames must ascend");
                // Every property is stored in the same float array. Position and scale fill two
                // entries, with a single scale number copied to both; the others use only the
                // first.
                if (track.property == P::Position) {
                    auto n = numbers(trackWhere, *v, 2, 2);
                    key.value[0] = n[0];
                    key.value[1] = n[1];
                } else if (track.property == P::Scale) {
                    auto n = numbers(trackWhere, *v, 1, 2);
                    key.value[0] = n[0];
                    key.value[1] = n.size() > 1 ? n[1] : n[0];
                } else if (track.property == P::Visible) {
                    // Stored as 1 or 0 so that visibility fits the same key type as the other
                    // properties.
                    key.value[0] = boolean(trackWhere, *v) ? 1.f : 0.f;
                } else {
                    key.value[0] = number(trackWhere, *v);
                    // Unlike the "opacity" attribute of a node, a key may hold a fraction such as
                    // 127.5; only the range is checked. Rotation may be any finite number.
                    if (track.property == P::Opacity && (key.value[0] < 0.f || key.value[0] > 255.f))
                        failAttr(trackWhere, "value", "opacity runs from 0 to 255");
                }
                last = std::max(last, key.frame);
                track.keys.push_back(key);
            }
            data->tracks.push_back(std::move(track));
        }
        // An explicit "frames" wins even when it differs from the last key. With keys ending at 30
        // and no attribute the duration is 30; with frames="60" it is 60.
        data->duration = frames >= 0 ? frames : last;
        return data;
    }

    std::string file_;
};

// Created on first use and kept until the program ends. The data is const and shared, so several
// timelines can be made from one entry.
std::unordered_map<std::string, std::shared_ptr<const TimelineData>>& timelineCache() {
    static std::unordered_map<std::string, std::shared_ptr<const TimelineData>> cache;
    return cache;
}

}  // namespace

// The name is used for more than errors: the parser also sets it as the layout name of the root
// node.
LayoutResult LayoutLoader::parse(const std::string& xml, const std::string& nameForErrors) {
    return Parser(nameForErrors).run(xml);
}

// Lists each picture a layout refers to once, without creating nodes or loading pictures. An
// unreadable or malformed file gives an empty list and no message, and kinds and attributes are
// not validated.
std::vector<std::string> LayoutLoader::picturesOf(const std::string& resourcePath) {
    std::vector<std::string> out;
    FileReadResult file = FileUtils::getInstance().readFile(resourcePath);
    if (!file) return out;
    std::vector<char> buf(file.data.begin(), file.data.end());
    buf.push_back('\0');
    rapidxml::xml_document<char> doc;
    try {
        doc.parse<0>(buf.data());
    } catch (const rapidxml::parse_error&) {
        return out;  // load() reports it where the layout is built
    }
    // Has to match the attribute names that create() passes to its picture helper; a new picture
    // attribute must be added here too. Within one element names come out in this order.
    static const char* const kPictureAttrs[] = {"picture", "normal", "pressed", "disabled"};
    // Walks the tree with its own stack, starting at the document node, which has no attributes
    // and merely leads to the root element.
    std::vector<const XmlNode*> stack{&doc};
    while (!stack.empty()) {
        const XmlNode* n = stack.back();
        stack.pop_back();
        for (const char* attr : kPictureAttrs)
            if (const XmlAttr* a = n->first_attribute(attr); a && a->value_size() > 0) {
                // Copied out, as the value points into buf, which is gone after the return. The
                // linear search drops duplicates and keeps the first position.
                std::string p(a->value(), a->value_size());
                if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(std::move(p));
            }
        // Children pushed last-first so they come out in file order.
        std::vector<const XmlNode*> kids;
        for (const XmlNode* c = n->first_node(); c; c = c->next_sibling()) kids.push_back(c);
        // For children A and B, B is pushed first, so A is popped next and its whole subtree is
        // finished before B.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
    }
    return out;
}

LayoutResult LayoutLoader::load(const std::string& resourcePath) {
    FileReadResult file = FileUtils::getInstance().readFile(resourcePath);
    if (!file) {
        LayoutResult r;
        r.error = "layout '" + resourcePath + "' cannot be read: " + file.error;
        return r;
    }
    return parse(file.data, resourcePath);
}

// Logs the error and returns null on failure. On success the timeline is cached as a side effect,
// so a following createTimeline() for the same path need not read the file again.
std::shared_ptr<Node> LayoutLoader::createNode(const std::string& resourcePath) {
    LayoutResult r = load(resourcePath);
    if (!r) {
        ENGINE_LOG_ERROR("LayoutLoader: %s", r.error.c_str());
        return nullptr;
    }
    if (r.timeline) timelineCache()[resourcePath] = r.timeline;
    return r.node;
}

// On a cache miss the whole layout is built just to check and obtain the timeline, and the nodes
// are discarded. Calling createNode() first avoids this for layouts that have a timeline.
std::shared_ptr<Timeline> LayoutLoader::createTimeline(const std::string& resourcePath) {
    auto it = timelineCache().find(resourcePath);
    if (it != timelineCache().end()) return Timeline::create(it->second);
    LayoutResult r = load(resourcePath);
    if (!r) {
        ENGINE_LOG_ERROR("LayoutLoader: %s", r.error.c_str());
        return nullptr;
    }
    // A layout without a timeline gets empty data, which is cached too, so the file isn't parsed
    // again on each call. Failures are not cached, and the next call tries again.
    auto data = r.timeline ? r.timeline : std::make_shared<const TimelineData>();
    timelineCache()[resourcePath] = data;
    return Timeline::create(data);
}

// Makes the next createTimeline() read the file again. Data still shared by others stays alive
// through its shared_ptr.
void LayoutLoader::clearTimelineCache() { timelineCache().clear(); }

}  // namespace engine
