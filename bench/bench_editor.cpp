// The list editor on a full language (98 lists of 98 pairs): the show that
// loads a full list, and an insert before line 1 followed by the removal of
// line 1 at 97 pairs, each of which moves every pair of the list by one slot.

#include "app/shell.h"
#include "common/dialogs.h"
#include "full_language.h"
#include "screens/list_editor.h"
#include "screens/main_menu.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <benchmark/benchmark.h>

namespace {

// Every question answered Yes; any other box would be a fault here.
class YesDialogs : public Dialogs {
public:
    void message(const QString&) override { ++unexpected; }
    void information(const QString&) override { ++unexpected; }
    void error(const QString&) override { ++unexpected; }
    bool confirm(const QString&) override { return true; }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return {}; }
    int unexpected = 0;
};

Shell* shell = nullptr;
YesDialogs* dialogs = nullptr;

void BM_EditorShowFullList(benchmark::State& state)
{
    TForm3* editor = shell->set().form3;
    shell->set().form2->lblKAP1 = 50;
    for (auto _ : state)
        editor->FormShow();
    if (editor->ListBox1->count() != FullLanguage::kPairs)
        state.SkipWithError("the list did not load");
}
BENCHMARK(BM_EditorShowFullList);

void BM_EditorInsertThenRemoveAt97(benchmark::State& state)
{
    TForm3* editor = shell->set().form3;
    shell->set().form2->lblKAP1 = 51;
    editor->FormShow();
    if (editor->lblNTAL == FullLanguage::kPairs) {  // once per program run: 98 -> 97
        editor->ListBox1->setCurrentRow(0);
        editor->buttTABORTClick();
    }
    for (auto _ : state) {
        editor->edtSVE->setText(QStringLiteral("eingeschoben"));
        editor->edtFOR->setText(QStringLiteral("inserted"));
        editor->ListBox1->setCurrentRow(0);
        editor->buttINSERTClick();
        editor->ListBox1->setCurrentRow(0);
        editor->buttTABORTClick();
    }
    if (editor->lblNTAL != FullLanguage::kPairs - 1 || dialogs->unexpected != 0)
        state.SkipWithError("the list did not come back to 97 pairs");
}
BENCHMARK(BM_EditorInsertThenRemoveAt97);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    FullLanguage language;
    YesDialogs yes;
    dialogs = &yes;
    Dialogs::install(&yes);
    shell = new Shell;
    shell->set().form2->lblSPRAK = 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete shell;
    Dialogs::install(nullptr);
    return 0;
}
