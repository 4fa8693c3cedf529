#include "app/frame.h"
#include "app/keys.h"
#include "app/mouse.h"
#include "app/state.h"
#include "app/window.h"
#include "color/refwhite.h"
#include "color/spectra.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    settheta(55);
    setphi(45);
    model = 1;

    nmax = 81;
    nmax10 = 801;
    interp();
    refwhite();

    std::fputs("Gamut in the XYZ space\n"
               "[1]: sRGB\n"
               "[2]: P3-D65\n"
               "[3]: Adobe RGB\n"
               "[4]: Rec. 2020\n"
               "[5]: Optimal solid\n"
               "[arrows]: change viewpoint\n"
               "[W/S]: wireframe / surface model\n"
               "[ESC]: close the window\n",
        stderr);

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
    glutMainLoop();
    std::exit(0);
}
