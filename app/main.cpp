#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Salvane");
    window.resize(896, 583);
    window.show();
    return app.exec();
}
