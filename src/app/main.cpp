#include "app/frame.h"
#include "app/heap.h"
#include "app/keys.h"
#include "app/menu.h"
#include "app/mouse.h"
#include "app/options.h"
#include "app/state.h"
#include "app/window.h"
#include "color/colorsetup.h"
#include "color/solids.h"
#include "render/parts.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

int main(int argc, char** argv)
{
    // Checked before anything is shown: a mistake ends here, with or without a display.
    Options options;
    std::string error;
    if (!take_options(argc, argv, options, error)) {
        std::fprintf(stderr, "gamut-viewer: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(viewer_usage, stdout);
        return 0;
    }
    // The own solids are carried onto the viewer's white.
    colorsetup();
    if (!load_options(options, error)) {
        std::fprintf(stderr, "gamut-viewer: %s\n", error.c_str());
        return 2;
    }
    cmp = options.compare;
    space = options.space;

    settheta(55);
    setphi(45);
    model = 1;

    // One write, as one block of text.
    std::string help = "Gamut in the XYZ space\n";
    for (int n = 1; n <= solid_count(); n++) {
        char row[80];
        std::snprintf(row, sizeof row, "[%d]: %s\n", n, solid(n).legend.c_str());
        help += row;
    }
    help += "[arrows]: change viewpoint\n"
            "[W/S]: wireframe / surface model\n"
            "[ESC]: close the window\n";
    std::fputs(help.c_str(), stderr);

    keep_freed_memory();
    // A frame's samples in two parts where there are two cores.
    if (std::thread::hardware_concurrency() >= 2) start_second_thread();
    glutInitWindowPosition(100, 100);
    glutInitWindowSize(800, 600);
    glutInit(&argc, argv);
    glutInitDisplayMode(0);
    glutCreateWindow("Gamuts in the XYZ space");
    init();
    glutDisplayFunc(display);
    glutReshapeFunc(resize);
    glutKeyboardFunc(keyboard);
    glutSpecialFunc(specialkey);
    glutIdleFunc(idle);
    glutMouseFunc(mouse);
    glutMotionFunc(motion);
    makemenu();
    glutMainLoop();
    std::exit(0);
}
