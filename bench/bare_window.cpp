// The least a freeglut program does before its first frame is on screen: open the window
// and, in its first display call, clear and flush. The start-up benchmark times it beside the
// viewer, as the share of start-up that belongs to the window system and the GL driver.
#include <GL/freeglut.h>

int main(int argc, char** argv)
{
    glutInitWindowPosition(100, 100);
    glutInitWindowSize(800, 600);
    glutInit(&argc, argv);
    glutInitDisplayMode(0);
    glutCreateWindow("bare window");
    glutDisplayFunc([] {
        glClear(GL_COLOR_BUFFER_BIT);
        glFlush();
        glFlush();
    });
    glutMainLoop();
    return 0;
}
