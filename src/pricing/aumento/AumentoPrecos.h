#pragma once
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace zv::precos {

// Which products a bulk rise changes: all of them (active or not), or the active ones of a
// group, a manufacturer, a range of references or a product family.
enum class AlvoAumento { Todos, Grupo, Fabricante, Referencia, Familia };
enum class TipoPrecoAumento { Ambos, Varejo, Atacado };

// One bulk price rise as the screen states it.
struct ParametrosAumento {
    AlvoAumento alvo = AlvoAumento::Todos;
    int codigo = -1;           // the group, manufacturer or family
    QString nomeSelecao;       // its name, for the event text
    QString referenciaInicial; // "Por Referência": the range (the last one blank: the first only)
    QString referenciaFinal;
    bool compra = false;       // the purchase price instead of the sale prices
    TipoPrecoAumento tipo = TipoPrecoAumento::Ambos;
    double percentual = 0;
    QString textoPercentual;   // as typed, for the event's launch ("10,00")
    int casas = 2;             // decimal the rounding works on, 1 to 4
    bool zeroOuCinco = false;  // round that decimal to 0 or 5
    bool remarcacao = false;   // sale prices wait for a re-marking (store setting)
    int cdUsuario = 0;
    QDate data;                // the change date (the run date)
};

// The rounding of a raised price: to `casas` decimals, halves to even, in extended precision; with
// `zeroOuCinco` the store's 0-or-5 rule at that decimal (Arredonda).
double arredondaAumento(double valor, int casas, bool zeroOuCinco);

// "Aumento dos preços de venda, preço de varejo, do grupo X" and the like ("Diminuição dos preços "
// for a percentage of 0 or less).
QString textoEventoAumento(const ParametrosAumento& p);

// Checks the parameters (zv::Erro naming the field): a finite percentage not below -100, 1 to 4
// decimals, a code or reference for the choices that need one.
void verificaAumento(const ParametrosAumento& p);

// The names and codes the choice offers (groups, manufacturers, active families), by name.
struct OpcaoAumento {
    QString nome;
    int codigo = 0;
};
QList<OpcaoAumento> opcoesAumento(const QSqlDatabase& db, AlvoAumento alvo);

// Runs the rise in one transaction on `db`: each selected product's new prices, the price-change
// history of what changed and one event-log row. Answers how many products were selected; with
// none nothing is written. Any failure rolls everything back and reaches the caller.
int aplicaAumento(const QSqlDatabase& db, const ParametrosAumento& p);

} // namespace zv::precos
