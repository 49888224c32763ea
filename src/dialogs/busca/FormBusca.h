#pragma once
#include "dialogs/busca/OpcoesBusca.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QSqlQueryModel;
class QTableView;
class TGrupoOpcoes;
namespace zv::db {
class Consulta;
}

// The shared frame of the single-record search dialogs: the filter modes `CmbConsulta`, the filter
// box `EdtConsulta`, the status box `RGAtvInatv` (where the dialog has one), the result list
// `DBGrid1` over `AdoQryConsulta` and the count `LblListados`. The list holds the whole result
// whenever it announces one (zv::db::ModeloInteiro), so a dialog's own count on its reset is whole.
//
// Every change of the filter text, mode or status searches again. In the filter box Up and Down
// move the list, Enter picks the current row (nothing on an empty list), Esc closes with no
// result, and in a code mode only digits and backspace pass (others beep). A double click on the
// list picks too. A dialog frees itself when it closes.
class TFormBusca : public QDialog {
    Q_OBJECT
public:
    using Opcoes = OpcoesBusca;

    ~TFormBusca() override;

    // Components, by their names.
    QLabel* LblFiltrar;
    QComboBox* CmbConsulta = nullptr;   // the modes as a drop-down list, or
    TGrupoOpcoes* RGConsulta = nullptr; // as a radio group (named "CmbConsulta" too)
    QLabel* LblTexto;
    QLineEdit* EdtConsulta;
    TGrupoOpcoes* RGAtvInatv = nullptr;
    QTableView* DBGrid1;
    QSqlQueryModel* AdoQryConsulta;
    QLabel* LblListados;
    QLabel* LblSair;

    // Builds the statement for the current mode, text and status and lists again.
    void Pesquisa();
    // Picks the current row: loads its record through Escolhe and closes. Nothing on an empty list.
    void EscolheAtual();
    // Rows listed.
    int linhas() const;
    // The chosen filter mode (-1: none), and a choice of mode as the user makes it (the mode
    // change follows).
    int modo() const;
    void escolheModo(int indice);

    // Lists once, then shows the dialog modally and answers exec()'s result. A failure of that
    // first search frees the dialog and reaches the caller (later failures, while the user works
    // in the dialog, go to the application-wide handler). The facade opens its dialogs this way.
    int executa();

    // The dialog's owner: the application's active window (the main window in the program).
    static QWidget* janelaDona();

protected:
    TFormBusca(QWidget* pai, const Opcoes& opcoes);

    // The search statement for the mode (index of CmbConsulta, -1 for none), the filter text and
    // the status (0 all, 1 active, 2 inactive); values bound.
    virtual void MontaConsulta(zv::db::Consulta& consulta, int modo, const QString& texto, int situacao) = 0;
    // Loads the record of the code into the caller's result.
    virtual void Escolhe(int codigo) = 0;
    // Whether the record of the code may be picked: a dialog that answers false has said why and
    // stays open (the pick does not happen).
    virtual bool podeEscolher(int codigo) { Q_UNUSED(codigo); return true; }
    // The refusal of a pick whose record another station deleted since the list was read: `aviso`
    // told with the code (%1) and the name the current row shows (%2), the list searched again;
    // answers false, for podeEscolher to return.
    bool recusaExcluido(int codigo, const QString& aviso);
    // Column of the list holding the record's code.
    virtual int colunaCodigo() const { return 0; }
    // Titles of the list's columns, in the statement's order (empty: the column names).
    virtual QStringList titulos() const { return {}; }
    // After a change of mode: the base clears the text (which searches) and selects the box.
    virtual void ModoAlterado();
    // Esc in the filter box: the dialog clears the caller's result (then it closes).
    virtual void Desiste() {}
    // After a change of the filter text: the base searches at once.
    virtual void TextoAlterado() { Pesquisa(); }

    // Area under the filter row where a dialog adds its own controls (an empty layout).
    QWidget* areaExtra() const { return m_extra; }

    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    Opcoes m_opcoes;
    QWidget* m_extra;
    bool m_mostrado = false;
    bool m_listou = false; // the first search ran before showing (executa)
};
