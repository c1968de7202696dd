// Writes one PNG per window, as the window draws itself: window_shots OUTPUT_DIR
#include "abg/abg_form.h"
#include "airway/airway_form.h"
#include "app/main_form.h"
#include "app/window_system.h"
#include "calc/input_error_form.h"
#include "gas/gas_form.h"
#include "info/abg_notes_form.h"
#include "info/about_form.h"
#include "info/document_form.h"

#include <QApplication>
#include <QDir>

using namespace tamrel;

template <typename Form> void shoot(const QDir& folder)
{
    Form& form = WindowSystem::instance().show<Form>();
    QApplication::processEvents();
    form.grab().save(folder.filePath(QString(Form::kName) + ".png"));
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QDir folder(argc > 1 ? argv[1] : ".");
    shoot<TamrelMainForm>(folder);
    shoot<GasForm>(folder);
    shoot<AirwayForm>(folder);
    shoot<ABGForm>(folder);
    shoot<DocumentForm>(folder);
    shoot<ABGNotesForm>(folder);
    shoot<AboutForm>(folder);
    shoot<InputErrorForm>(folder);
    WindowSystem::instance().endProgram();
    return 0;
}
