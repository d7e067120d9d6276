// The yardstick of startup_bench: an empty Qt window of the editor's size,
// built and linked as the editor is.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(802, 520);
    window.show();
    return app.exec();
}
