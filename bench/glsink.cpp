/*
 * Defines GL and freeglut functions under their C names, so the linker binds a caller's drawing
 * calls here instead of to the libraries. The calls that count share one global record, where the
 * client-state calls set the flag that glDrawArrays reads. Its fields are plain and unlocked, so
 * counted calls must come from one thread at a time.
 */
#include "glsink.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/freeglut.h>
#include <GL/glext.h>

namespace glsink {
Counts counts;
}

using glsink::counts;

extern "C" {

// The freeglut header's font macro takes this variable's address, so it must exist to link; its
// value is never read here.
void* glutBitmap9By15 = nullptr;

void glClearColor(GLclampf, GLclampf, GLclampf, GLclampf) { }
void glClear(GLbitfield) { }
void glOrtho(GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble) { }
void glViewport(GLint, GLint, GLsizei, GLsizei) { }
void glLoadIdentity() { }
void glPointSize(GLfloat) { }
void glBegin(GLenum) { }
void glEnd() { }
void glColor4f(GLfloat, GLfloat, GLfloat, GLfloat) { counts.colours++; }
void glVertex2i(GLint, GLint) { counts.vertices++; }
// Enabling another array leaves the flag as it was.
void glEnableClientState(GLenum array) { counts.colour_array |= array == GL_COLOR_ARRAY; }
void glDisableClientState(GLenum array) { counts.colour_array &= array != GL_COLOR_ARRAY; }
void glVertexPointer(GLint, GLenum, GLsizei, const GLvoid*) { }
void glColorPointer(GLint, GLenum, GLsizei, const GLvoid*) { }
void glDrawArrays(GLenum, GLint, GLsizei count)
{
    counts.vertices += count;
    // With the colour array on, 500 points add 500 to both counts; with it off, to vertices alone.
    if (counts.colour_array) counts.colours += count;
}
void glRasterPos2i(GLint, GLint) { }
void glEnable(GLenum) { }
void glDisable(GLenum) { }
void glAlphaFunc(GLenum, GLclampf) { }
void glPixelStorei(GLenum, GLint) { }
void glWindowPos2i(GLint, GLint) { }
void glDrawPixels(GLsizei, GLsizei, GLenum, GLenum, const GLvoid*) { }
void glFlush() { }
void glFinish() { }

void glutBitmapCharacter(void*, int) { }
void glutInitWindowPosition(int, int) { }
void glutInitWindowSize(int, int) { }
void glutInit(int*, char**) { }
void glutInitDisplayMode(unsigned int) { }
int glutCreateWindow(const char*) { return 1; }
void glutDisplayFunc(void (*)()) { }
void glutReshapeFunc(void (*)(int, int)) { }
void glutKeyboardFunc(void (*)(unsigned char, int, int)) { }
void glutSpecialFunc(void (*)(int, int, int)) { }
void glutIdleFunc(void (*)()) { }
void glutMainLoop() { }
void glutPostRedisplay() { }

} // extern "C"
