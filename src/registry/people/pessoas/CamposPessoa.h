#pragma once
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <span>

class QCheckBox;
class QComboBox;
class QDate;
class QDateEdit;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QSqlQueryModel;
class QSqlRecord;
class QTableView;
class QVariant;
class QToolButton;
class QWidget;
class TFrmMdCadastro;
class TGrupoOpcoes;

// Field and layout helpers shared by the person registries' screens (customers, suppliers,
// employees): named controls, key rules of single edits, and the data page's grid of captions
// above their fields.
namespace zv::cadastros {

// Named controls of a data page. An edit's `tamanho` 0 leaves its length free; an empty `dica`
// sets no tooltip.
QLineEdit* edit(QWidget* pai, const char* nome, int tamanho, const QString& dica = {});
// An edit whose text is stored in `tabela`.`coluna`: it takes the column's width, or `maximo` where
// the screen keeps a shorter limit (limitaAColuna, frame/forms/CampoColuna.h).
QLineEdit* editDaColuna(QWidget* pai, const char* nome, const char* tabela, const char* coluna, const QString& dica = {},
                        int maximo = 0);
QComboBox* combo(QWidget* pai, const char* nome, const QString& dica = {});
QCheckBox* marca(QWidget* pai, const char* nome, const QString& texto, const QString& dica = {});
// A date with the "dd/MM/yyyy" display and the calendar pop-up.
QDateEdit* campoData(QWidget* pai, const char* nome);
QToolButton* botaoFerramenta(QWidget* pai, const char* nome, const QString& dica);
// The list page's filters: by kind ("RgPessoa": all, natural, legal; with `feminino` they read
// "Todas"/"Físicas"/"Jurídicas") and by situation ("RGAtvInatv": all, active, inactive), each with
// "all" chosen; and the count of the rows listed ("LblListados", first showing `texto`).
TGrupoOpcoes* filtroPessoa(QWidget* pagina, bool feminino = false);
TGrupoOpcoes* filtroSituacao(QWidget* pagina);
QLabel* rotuloListados(QWidget* pagina, const QString& texto);
// Width for `n` characters of the widget's font plus its frame.
int caracteres(const QWidget* w, int n);

// Everything typed into the edit becomes lower case (the cursor stays where it was).
void minusculas(QLineEdit* campo);
// Characters the edit never takes (typed or pasted), without a beep.
void recusa(QLineEdit* campo, const QString& caracteres);
// On leaving the edit, only its digits stay.
void soDigitosAoSair(QLineEdit* campo);
// The caption placed above a field by TGradeCampos (kept in the field's "rotulo" property);
// null when it has none.
QWidget* rotuloDe(QWidget* campo);
// Shows or hides the field together with its caption.
void mostraCampo(QWidget* campo, bool visivel);
// While the memo has the focus, Enter makes a new line instead of moving to the next field.
void enterNoMemo(QWidget* memo);

// The person's phones in the combo, each item carrying its extension and kind, the first one shown
// (-1 when there is none); the combo, `ramal` and `tipo` are emptied first, and a null code leaves
// them empty. `tipo` may be null (a screen without the phone's kind).
void carregaTelefones(QComboBox* telefones, QLineEdit* ramal, QLineEdit* tipo, const QVariant& codigo);
// Selects phone `indice` of the combo (-1: none) and shows its extension and kind.
void mostraTelefone(QComboBox* telefones, QLineEdit* ramal, QLineEdit* tipo, int indice);

struct TRespostaPessoa;
// Shows a check's or a write's answer on the registry screen: its message by kind (none when
// empty; the required-field warning names the field); then, when it names a field, the page that
// holds it comes up and the field takes the focus, its text selected when the answer says so.
void mostraResposta(TFrmMdCadastro& tela, const TRespostaPessoa& r);

// The registry list shows only the columns named in `colunas` (case ignored), in that order;
// `registro` is the list's statement's row layout.
void mostraColunasLista(QTableView* grade, const QSqlRecord& registro, const QStringList& colunas);

// A list column the grid shows and its title.
struct TituloColuna {
    const char* coluna;
    const char* titulo;
};
// The same, giving the columns with their titles, set on the list's model.
void mostraColunasLista(QTableView* grade, QSqlQueryModel* lista, std::span<const TituloColuna> colunas);

// Today at the station (the database's clock).
QDate hojeEstacao();
// A stored moment's date as "dd/MM/yyyy"; empty when it holds none.
QString dataDe(const QVariant& valor);
// A date as "dd/MM/yyyy"; empty when it is not valid.
QString textoDaData(const QDate& d);

// Widgets side by side, pushed to the left.
QHBoxLayout* lado(std::initializer_list<QWidget*> widgets);

// Tab (and Enter) go through the grid's fields as they read on screen: line by line, left to right
// (a field spanning lines counts on its last one; side-by-side fields in one cell in their order).
// A control that takes no focus itself (a radio group) contributes its own buttons.
void ordenaTabulacao(QGridLayout* grade);

// The data page's grid: each field sits below its caption, so a grid line holds two rows.
class TGradeCampos {
public:
    explicit TGradeCampos(QWidget* pagina);
    QGridLayout* grade() const { return m_grade; }
    // Puts the caption `nomeRotulo` ("Lbl…", the field's buddy) at line `linha`, column `coluna`,
    // and the field (or `arranjo`, a layout holding it) below it, `largura` columns wide. The
    // field keeps its caption in its "rotulo" property.
    QLabel* poe(const char* nomeRotulo, const QString& texto, QWidget* campo, int linha, int coluna, int largura = 1,
                QLayout* arranjo = nullptr);

private:
    QWidget* m_pagina;
    QGridLayout* m_grade;
};

} // namespace zv::cadastros
