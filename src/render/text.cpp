#include "render/text.h"

#include <GL/freeglut.h>

void render_string(int x, int y, const char* s)
{
    glRasterPos2i(x, y);
    // Bytes above 127 (the degree sign 0xB0) are Latin-1 glyphs of the font.
    for (const unsigned char* c = (const unsigned char*)s; *c; c++)
        glutBitmapCharacter(GLUT_BITMAP_9_BY_15, *c);
}
