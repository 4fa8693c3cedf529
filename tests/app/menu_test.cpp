// The right-button menu: its entries, and what each choice does to the state and the frames.
#include "app/menu.h"

#include "app/state.h"
#include "app/window.h"
#include "scene.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Menus : ::testing::Test {
    void SetUp() override
    {
        scene::startup();
        cmp = 0;
        go = 0;
        gld::reset();
    }
    void TearDown() override { cmp = 0; }
    // Whether a frame was requested since the last look: go set and the idle callback armed.
    bool requested()
    {
        bool r = go == 1 && gld::count(gld::Op::IdleFunc) > 0 && gld::st.idle == idle;
        go = 0;
        gld::reset();
        return r;
    }
};

TEST_F(Menus, FourSubmenusOnTheRightButtonNamingEverySolidAndSpace)
{
    gld::st.menu_entries.clear();
    gld::st.menus = 0;
    makemenu();
    EXPECT_EQ(gld::st.attached_button, GLUT_RIGHT_BUTTON);
    EXPECT_EQ(gld::st.menu, menu);
    EXPECT_EQ(gld::st.menustatus, menustatus);
    ASSERT_EQ(gld::st.menus, 5);
    auto entries = [](int m) {
        std::vector<std::string> out;
        for (const gld::MenuEntry& e : gld::st.menu_entries)
            if (e.menu == m)
                out.push_back(e.label + (e.submenu ? " > " : " = ") + std::to_string(e.value));
        return out;
    };
    const int top = gld::st.attached_menu;
    EXPECT_EQ(entries(top),
        (std::vector<std::string>{"Solid > 1", "Mode > 2", "Compare with > 3", "Space > 4"}));
    EXPECT_EQ(entries(4),
        (std::vector<std::string>{"XYZ = 400", "xyY = 401", "CIELAB = 402", "CAM16-UCS = 403"}));
    EXPECT_EQ(entries(1),
        (std::vector<std::string>{"sRGB = 101", "P3-D65 = 102", "Adobe RGB = 103",
            "Rec. 2020 = 104", "Optimal solid = 105"}));
    EXPECT_EQ(entries(2), (std::vector<std::string>{"Wireframe = 200", "Surface = 201"}));
    EXPECT_EQ(entries(3),
        (std::vector<std::string>{"None = 300", "sRGB = 301", "P3-D65 = 302", "Adobe RGB = 303",
            "Rec. 2020 = 304", "Optimal solid = 305"}));
}

// One table of choices in order, each with the state it leaves and whether it asks for a frame:
// a frame only when what is drawn changes. A comparison equal to the solid shown draws nothing
// of it, so choosing it, or showing it, changes the frame only as far as the cage goes.
TEST_F(Menus, EachChoiceDoesWhatItsKeyDoesAndComparesOnlyWhatDiffers)
{
    const struct {
        int value;
        int model, surface, cmp;
        bool frame;
        const char* what;
    } steps[] = {
        {menu_solid + 1, 1, 0, 0, false, "the solid shown"},
        {menu_solid + 5, 5, 0, 0, true, "another solid"},
        {menu_mode + 0, 5, 0, 0, false, "the mode shown"},
        {menu_mode + 1, 5, 1, 0, true, "the surface"},
        {menu_compare + 0, 5, 1, 0, false, "no comparison while there is none"},
        {menu_compare + 5, 5, 1, 5, false, "the solid shown as comparison: nothing drawn"},
        {menu_solid + 4, 4, 1, 5, true, "another solid: the cage appears"},
        {menu_compare + 5, 4, 1, 5, false, "the same comparison again"},
        {menu_compare + 2, 4, 1, 2, true, "another comparison"},
        {menu_solid + 2, 2, 1, 2, true, "the comparison's solid: the cage goes"},
        {menu_compare + 3, 2, 1, 3, true, "a comparison that shows"},
        {menu_compare + 0, 2, 1, 0, true, "no comparison"},
        {menu_compare + 9, 2, 1, 0, false, "a solid that does not exist"},
        {menu_solid + 9, 2, 1, 0, false, "a solid that does not exist"},
        {menu_space + 0, 2, 1, 0, false, "the space shown"},
        {menu_space + 2, 2, 1, 0, true, "CIELAB"},
        {menu_space + 2, 2, 1, 0, false, "CIELAB again"},
        {menu_space + 0, 2, 1, 0, true, "back to XYZ"},
        {menu_space + 4, 2, 1, 0, false, "a space that does not exist"},
    };
    for (const auto& s : steps) {
        menu(s.value);
        EXPECT_EQ(model, s.model) << s.what;
        EXPECT_EQ(surface, s.surface) << s.what;
        EXPECT_EQ(cmp, s.cmp) << s.what;
        const Space shown = s.value == menu_space + 2 ? Space::lab : Space::xyz;
        EXPECT_EQ(space, shown) << s.what;
        EXPECT_EQ(requested(), s.frame) << s.what;
    }
}

// The menu covers part of the canvas, which nothing else redraws: closing it without a change
// asks for one frame; closing it after a choice that asked for one adds nothing.
TEST_F(Menus, ClosingUnusedAsksForOneRepairFrame)
{
    menustatus(GLUT_MENU_IN_USE, 10, 10);
    EXPECT_FALSE(requested()) << "opening";
    menustatus(GLUT_MENU_NOT_IN_USE, 10, 10);
    EXPECT_TRUE(requested()) << "closing unused";

    menustatus(GLUT_MENU_IN_USE, 10, 10);
    menu(menu_solid + 1); // the solid shown: no change
    menustatus(GLUT_MENU_NOT_IN_USE, 10, 10);
    EXPECT_TRUE(requested()) << "closing after a choice that changed nothing";

    menustatus(GLUT_MENU_IN_USE, 10, 10);
    menu(menu_mode + 1);
    EXPECT_TRUE(requested()) << "a choice that changes the frame";
    menustatus(GLUT_MENU_NOT_IN_USE, 10, 10);
    EXPECT_FALSE(requested()) << "closing after it";
}

} // namespace
