// Outlines of pictures: what the validator compares to tell a decoy or a
// second object from a silhouette, on small drawn pictures.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "pack/PictureOutline.h"

namespace {

// A w x h picture drawn where `inside` holds (u, v from 0 to 1 across the
// picture), transparent elsewhere; `margin` transparent pixels around it.
engine::Texture2D picture(int w, int h, const std::function<bool(float, float)>& inside, int margin = 0) {
    const int W = w + 2 * margin, H = h + 2 * margin;
    // The buffer starts all zero, so every pixel the loop skips, margin included, stays
    // transparent. The margin counts on both sides: a 40 x 60 shape with margin 11 gives a 62 x 82
    // picture.
    std::vector<uint8_t> rgba(static_cast<size_t>(W) * static_cast<size_t>(H) * 4u, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (inside((static_cast<float>(x) + 0.5f) / static_cast<float>(w),
                       (static_cast<float>(y) + 0.5f) / static_cast<float>(h))) {
                // Rows are W pixels long, not w, so the margin has to enter both the row and the
                // column before the step to four bytes a pixel.
                uint8_t* p = &rgba[(static_cast<size_t>(y + margin) * static_cast<size_t>(W) +
                                    static_cast<size_t>(x + margin)) * 4u];
                p[0] = 40;
                p[1] = 36;
                p[2] = 63;
                p[3] = 255;
            }
    return engine::Texture2D(W, H, std::move(rgba), "test");
}

bool card(float, float) { return true; }
bool ring(float u, float v) {
    // Squared distance from the centre, so no root is needed: 0.25 is a radius of 0.5, touching
    // all four edges, and 0.06 leaves a hole of radius about 0.245.
    const float d = (u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f);
    return d <= 0.25f && d >= 0.06f;
}
// A column 0.4 wide joined to a strip 0.3 high, with no mirror symmetry, which the mirror check
// below relies on.
bool ell(float u, float v) { return u < 0.4f || v > 0.7f; }

TEST(PictureOutline, APlainCardFillsItsBoxAndShapesWithHolesOrNotchesDoNot) {
    const auto full = PictureOutline::of(picture(80, 50, card, 6));
    ASSERT_TRUE(full.has_value());
    EXPECT_FLOAT_EQ(full->fill(), 1.f) << "the transparent margin is not part of its box";
    const auto r = PictureOutline::of(picture(90, 90, ring));
    ASSERT_TRUE(r.has_value());
    EXPECT_LT(r->fill(), PictureOutline::kMostFill);
    const auto l = PictureOutline::of(picture(60, 90, ell));
    ASSERT_TRUE(l.has_value());
    // The column's 0.4 plus the strip's part outside it, 0.6 * 0.3, makes 0.58 of the box.
    EXPECT_NEAR(l->fill(), 0.4f + 0.6f * 0.3f, 0.02f);
}

TEST(PictureOutline, OneShapeAtAnySizeOrPlaceInItsPictureIsOneOutline) {
    const auto big = PictureOutline::of(picture(120, 180, ell));
    // Both boxes are 2:3, so only size and place differ.
    const auto small = PictureOutline::of(picture(40, 60, ell, 11));
    ASSERT_TRUE(big && small);
    EXPECT_GT(big->overlap(*small), 0.95f);
    EXPECT_TRUE(big->matches(*small));
}

TEST(PictureOutline, ShapesOfOtherProportionsOrFormDoNotMatch) {
    const auto square = PictureOutline::of(picture(60, 60, card));
    // Both cards fill their boxes completely, so only 3:1 against 1:1 tells them apart.
    const auto wide = PictureOutline::of(picture(120, 40, card));
    const auto r = PictureOutline::of(picture(60, 60, ring));
    const auto l = PictureOutline::of(picture(60, 60, ell));
    ASSERT_TRUE(square && wide && r && l);
    EXPECT_FALSE(square->matches(*wide)) << square->overlap(*wide);
    EXPECT_FALSE(square->matches(*r)) << square->overlap(*r);
    EXPECT_FALSE(r->matches(*l)) << r->overlap(*l);
    // A mirror image is another outline unless the shape is symmetric.
    const auto mirrored = PictureOutline::of(picture(60, 60, [](float u, float v) { return ell(1.f - u, v); }));
    ASSERT_TRUE(mirrored);
    // Box and filled area are equal here; only where the filled part lies differs.
    EXPECT_FALSE(l->matches(*mirrored)) << l->overlap(*mirrored);
}

TEST(PictureOutline, AWhollyTransparentPictureHasNone) {
    // No opaque pixel means no box to measure, so the result is an empty optional that callers
    // must test before use.
    EXPECT_FALSE(PictureOutline::of(picture(30, 30, [](float, float) { return false; })).has_value());
}

}  // namespace
