#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The columns of the store configuration row: for each one its kind, how the configuration screen
// writes it and how every reader turns the stored value back into what the screen shows (a check
// box state, a list position, a text). The configuration screen, its save and the login copy all
// read the row through these rules, so a value written by one reads the same everywhere.
namespace zv::configuracao {

enum class Tipo {
    Texto,    // text as typed; null reads as empty (or as `padrao`)
    Digitos,  // text kept as its digits only (masked edits: CEP, AIDF, telephones)
    Marca,    // check box: `sim` when checked, `nao` when not
    Codigo,   // one of `codigos`, chosen by the item position of a radio group or list
    Inteiro,  // whole number
    Decimal,  // number shown with two decimals and a decimal comma
    Dinheiro, // money (NUMERIC), shown with two decimals
    Memo3,    // up to three lines stored joined with " | "
    Senha,    // secret: never shown back; an empty edit keeps the stored value
    Imagem,   // picture bytes
};

// How a stored value checks a box.
enum class Leitura {
    Igual,        // checked only when the value is `sim`
    Diferente,    // checked unless the value is `nao`
    IgualOuVazio, // checked when the value is `sim`, empty or null
};

struct Coluna {
    QString nome;
    Tipo tipo = Tipo::Texto;
    int largura = 0;             // longest text written (0: no limit)
    QVariant sim;                // Marca: value of a checked box (null: written as null)
    QVariant nao;                // Marca: value of an unchecked box
    Leitura leitura = Leitura::Igual;
    bool invertido = false;      // Marca: the stored value says the opposite of the box caption
    QStringList codigos;         // Codigo: stored value of each item in order ("" stands for null)
    int itemOutro = -1;          // Codigo: item of a value that is no code (-1: no item)
    int itemVazio = -2;          // Codigo: item of a null or empty value (-2: as itemOutro)
    bool numerico = false;       // stored as a number (Codigo, Marca of bit columns)
    bool mantemSemEscolha = false; // Codigo: with no item chosen the column is left as it is
    bool nuloSeVazio = false;    // Texto/Inteiro: an empty edit writes null
    QString padrao;              // Texto/Inteiro: what a null value shows
    bool obrigatorio = false;    // the save refuses an empty value
    bool segredo = false;        // never shown in the clear, masked in audits
};

// Every column the configuration screen edits, in screen order (the key cdConfiguracao and the
// columns the screen never writes are not listed).
const QList<Coluna>& colunas();
// The column of that name (case-insensitive); null when it is not listed.
const Coluna* coluna(const QString& nome);

// Read rules.
bool marcado(const Coluna& c, const QVariant& valor);
int item(const Coluna& c, const QVariant& valor);
// The text an edit shows (decimals "0,00", padrao for null, memo lines joined by "\n").
QString texto(const Coluna& c, const QVariant& valor);
// A bit column read as true: a number other than 0, or the text "1" or "true".
bool bitLigado(const QVariant& valor);
// A check-box column as the login copy reads it: by its rule when listed, otherwise as a bit.
bool leMarca(const QString& nome, const QVariant& valor);

// Write rules: the value to store for a box state, a chosen item (-1: none) or an edit's text.
// An invalid QVariant from valorItem means "leave the column as it is".
QVariant valorMarca(const Coluna& c, bool marcado);
QVariant valorItem(const Coluna& c, int item);
// Throws zv::Erro when a number edit holds a text that is no number.
QVariant valorTexto(const Coluna& c, const QString& texto);

// A decimal edit's text ("1,50", "1.50", " 2 ") as a number; false when it is none.
bool leDecimal(const QString& texto, double& valor);
// A number shown with two decimals and the decimal comma ("1,50").
QString formataDecimal(double valor);

} // namespace zv::configuracao
