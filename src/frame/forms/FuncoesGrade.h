#pragma once
#include "platform/core/Currency.h"

#include <QColor>
#include <QListWidget>
#include <QString>
#include <QStyledItemDelegate>
#include <functional>
#include <vector>

class QAbstractButton;
class QComboBox;
class QPainter;
class QTableView;
class QTableWidget;
namespace zv::db {
class Consulta;
}

// Shared operations of the screens' grids, lists and forms.
//
// List controls are QComboBox, QListWidget (list box) and ListaMarcavel (check-list box).
//
// Item grids are QTableWidget with the grid's own row numbering: row 0 is the title row, shown
// in the horizontal header, and data rows count from 1 (data row r is the table's row r - 1).
// "Row count" counts the title row too, so a grid with one data row has a row count of 2.
// Columns count from 0 as in Qt. CelulaGrid/DefineCelulaGrid read and write cells by that
// numbering; the functions below take rows in it.
//
// Data grids are QTableView over a query model; their columns are the visible columns in
// their visual order, bound to the model's field names.

// A check-list box: a list whose items carry a check box.
class ListaMarcavel : public QListWidget {
    Q_OBJECT
public:
    explicit ListaMarcavel(QWidget* parent = nullptr);
    // Adds an unchecked item.
    QListWidgetItem* adicionaItem(const QString& texto);
    bool marcado(int indice) const;
    void defineMarcado(int indice, bool marcado);
};

// Fills the list control with field 1 of every row of the query (executed here). False when the
// query has no row; the query is released afterwards either way. Another control is left alone
// (answer true).
bool PreencheLista(zv::db::Consulta& consulta, QWidget* lista);
// The same, but the query stays executed and scrollable for the caller.
bool PreencheCombo(zv::db::Consulta& consulta, QWidget* lista);
// Fills the list control with the first n fields of every row joined by " | " (n is lowered to
// the query's field count). Without rows a combo box is emptied and the answer is false; a list
// box keeps its items. A failing query answers false and is written to the error log.
bool PreencheListaCampos(zv::db::Consulta& consulta, QWidget* lista, int campos);
// Index of the first item equal to the text ignoring case, -1 when none. Another control than
// a combo box or a list box shows "Parâmetro ComboList de tipo errado" and answers 0.
int IndiceItemLista(QWidget* lista, const QString& texto);
// Index of the first item whose second "|" field is the code, -1 when none.
int IndiceComboPorCodigo(QComboBox* combo, int codigo);

// A read-only list grid of whole rows: the titles as its header, one row selected at a time, the
// last column stretched, Tab leaving the grid.
QTableWidget* GradeLista(QWidget* pai, const char* nome, const QStringList& titulos);
// Puts a text into a cell of a list grid (right-aligned for amounts).
void PoeCelulaLista(QTableWidget* grade, int linha, int coluna, const QString& texto, bool direita = false);

// Row count of an item grid, title row included, and its change (1 or less leaves only the titles).
int LinhasGrid(const QTableWidget* grid);
void DefineLinhasGrid(QTableWidget* grid, int linhas);
// Text of a cell by the grid's numbering (row 0 is the title).
QString CelulaGrid(const QTableWidget* grid, int coluna, int linha);
void DefineCelulaGrid(QTableWidget* grid, int coluna, int linha, const QString& texto);

// Clears the data rows and leaves one empty data row; the titles stay.
void LimpaGrid(QTableWidget* grid);
// Removes a data row by moving the rows below it up (their items move, data included) and
// clearing the last row; with `encolhe` the row count drops by one (down to 2).
void ExcluiLinhaGrid(QTableWidget* grid, int linha, bool encolhe);
// The first data row whose column 0 is empty, 0 when none.
int PrimeiraLinhaVaziaGrid(QTableWidget* grid);
// Sizes each column to its widest text over the title and the data rows except the last: the
// default column width when that text is narrower, otherwise the text width plus 5 pixels (plus
// the cell's text margins).
void AjustaColunasGrid(QTableWidget* grid);
// Removes every blank from a column's cells: data rows, and the title too with `comTitulo`.
void RetiraEspacosColunaGrid(QTableWidget* grid, int coluna, bool comTitulo);
// Adds column 2 of data rows 1 to `linhas` (each read as a number, 0 when unreadable, rounded to
// two decimals half away from zero), stopping at the first row whose `colunaFim` cell is empty.
// Gives the sum and the expected value back and answers true when they differ by 0,01 at most.
bool ConfereTotalGrid(QTableWidget* grid, int colunaFim, zv::Currency& soma, int linhas, zv::Currency& esperado,
                      zv::Currency valorEsperado);
// The cell under the mouse pointer by the grid's numbering (row 0 over the titles); -1 and -1
// when the pointer is not over a cell of the grid.
void CelulaSobMouse(QTableWidget* grid, int& coluna, int& linha);

// The field name a data grid's column (visual position) is bound to; empty when there is none.
QString CampoColunaDBGrid(const QTableView* grid, int coluna);
// Sizes each column: t = width of its field name, d = width of its text in the current row
// (0 for an empty grid); d + 30 when t < d, otherwise t + 20.
void AjustaColunasDBGrid(QTableView* grid);
// Exchanges two columns (field, title and alignment); the target gets the width given, or the
// source's width when it is negative; the source position keeps its width.
void MoveColunaDBGrid(QTableView* grid, int origem, int destino, int largura);
// Position of the first column bound to the field, -1 when none. Names compare ignoring case:
// PostgreSQL answers unquoted names in lower case.
int IndiceColunaDBGrid(const QTableView* grid, const QString& campo);

// Clears the page's own controls (direct children only): line edits (masked ones too) and text
// edits are emptied, combo boxes and list boxes lose their current item, radio buttons and check
// boxes are unchecked; every other control is left alone.
void LimpaCampos(QWidget* folha);
// The three-step buttons: button 2 is enabled exactly when button 1 or 3 was pressed; buttons 1
// and 3 exactly when button 2 was.
void HabilitaBotoes(QAbstractButton* botao1, QAbstractButton* botao2, QAbstractButton* botao3, QAbstractButton* pressionado);
// Maximises every open report preview window, without minimise and maximise buttons.
void MaximizaPreview();
// Puts a red frame (a red panel under the control, 3 pixels larger on every side, named
// <control name>"Destaque") around the control, or with `remove` only takes it away. Calling it
// again replaces the frame.
void DestacaControle(QWidget* controle, bool remove = false);

// A cell text cut into pieces: each word of `palavras` (blank-separated) is found, ignoring case
// and accents, in what is left after the previous match; the first word not found ends the search.
struct TrechoTexto {
    QString texto;
    bool destacado = false;
    bool operator==(const TrechoTexto&) const = default;
};
std::vector<TrechoTexto> TrechosDestacados(const QString& texto, const QString& palavras);
// Fills the rectangle with the painter's brush and draws the text from 3 pixels in, the searched
// words in the highlight colour and the rest in the painter's pen colour.
void DesenhaTextoDestacado(QPainter* pintor, const QRect& retangulo, const QString& texto, const QColor& destaque,
                           const QString& palavras);

// Item delegate that draws unselected cells with the searched words highlighted.
class DelegadoDestaque : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DelegadoDestaque(QObject* parent = nullptr, const QColor& destaque = Qt::blue);
    void definePalavras(const QString& palavras) { m_palavras = palavras; }
    const QString& palavras() const { return m_palavras; }
    void paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;

private:
    QString m_palavras;
    QColor m_destaque;
};

// A plain Portuguese caption for a list column that was given none, from its field name: the
// usual prefixes read as words ("cdPessoa" "Código", "nmPessoa" "Nome", "dtCadastro" "Data
// Cadastro", "vlValor" "Valor", "nrNota" "Nº Nota", "dsEmail" "Email"), the rest split at its capitals;
// an underscore is a blank, or "/" between two upper-case words ("Limite_Crédito" "Limite Crédito",
// "PIS_COFINS" "PIS/COFINS"). Other names come back as they are.
QString LegendaColuna(const QString& campo);
// Gives every column of the grid's model still headed by its bare field name its LegendaColuna.
void LegendasPadrao(QTableView* grade);

// Letter of a column number, 1 = "A" to 26 = "Z"; empty outside that range.
QString LetraColuna(int coluna);
// Position of a letter in the alphabet (either case), -1 for any other character.
int IndiceLetraColuna(QChar letra);

// Reads a block of the first sheet of an .xlsx workbook into the grid. The block starts at the
// column `colunaInicial` (1 = "A" to 26 = "Z") and at the row given by the second character of
// `celulaInicial` (its row digit, 1 to 9; "F5" starts at row 5). It spans `colunas` columns and
// `linhas` rows, or up to the sheet's last used column or row when that count is 0 or less. The
// grid gets row count `linhas` + 2 and cell (primeiraColunaGrid + j - 1, i) takes the block's
// value (i, j) as text, for i and j from 1. Answers true; a file that cannot be read throws
// zv::Erro with a message for the user.
bool ImportaPlanilhaGrid(QTableWidget* grid, const QString& arquivo, const QString& celulaInicial, int colunaInicial,
                         int primeiraColunaGrid, int colunas, int linhas);

// The shown columns of a list grid, in their order and with their widths, kept in Quillon.ini
// under `secao`: the key is the position among the shown columns, the value "field|width";
// `campo` names the field of a model column. Hidden columns stay where they are.
void GravaColunasIni(QTableView* grade, const QString& secao, const std::function<QString(int)>& campo);
void CarregaColunasIni(QTableView* grade, const QString& secao, const std::function<QString(int)>& campo);
