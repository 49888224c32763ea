#pragma once
#include "frame/store/ConsultaPreparada.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <utility>

namespace zv::relvendas {

// The synthetic outgoing report without its screen: the filter, the statement of the product
// report form's query (one row per product, per product and pair of PIS/COFINS codes in layouts 0
// and 7), its sub-title, the selection line and the checks.
struct FiltroSinteticoSaidas {
    // Layout ("Filtrar Por", 0 to 16): what the first and second selections mean.
    int layout = 2;
    int codigo = 0;     // code of the first selection (EdtCodigo)
    int codigo2 = 0;    // code of the second selection (Edit1)
    QString nome;       // names of the selections, for the selection line
    QString nome2;
    // Output type ("Tipo de Saída", 0 to 13) and sort order (-1 none, 0 to 4).
    int tipo = 0;
    int ordem = -1;
    QDate inicio, fim;
    // Period of the launch's moment besides its issue date; hours as "hh:mm".
    bool comHora = false;
    QString hora1, hora2;
    bool pisCofins = false;
    QString cstPis;        // two-character PIS code, empty for every one
    QString lancamento;    // launch number, the shelf in layout 16; blanks only count as none
    QString cfop, serie;   // any character counts, blanks included
    QString tributacao;    // tax-rate code, empty for every one
    QString tributacaoItem; // the chosen item's whole text, for the sub-title
    // The answer to "considerar apenas a última movimentação?" (type 0): launches another
    // launch replaced are left out.
    bool ultimaMovimentacao = false;
};

QStringList layoutsSinteticoSaidas();
QStringList tiposSinteticoSaidas();
QStringList ordensSinteticoSaidas();
// The CST Pis/Cofins entries with their numbers, in the order shown after "<<Todos>>".
QList<std::pair<QString, int>> cstsPisCofins();

// Whether the layout has a first / a second selection.
bool temPrimeiraSelecao(int layout);
bool temSegundaSelecao(int layout);
// The captions of the selections in a layout (`segunda` false: Label1, true: Label3); empty where
// the layout keeps what the previous one set.
QString rotuloSelecao(int layout, bool segunda);
// The warning for a missing selection ("Favor selecionar um cliente!", …); empty when the
// layout has what it needs.
QString avisoSelecaoSaidas(int layout, bool temPrimeira, bool temSegunda);
// The list query of a selection (name first, code second); empty where the layout has none.
QString sqlSelecaoSaidas(int layout, bool segunda);
// The items of "Alíq/ICMS": each tax-rate code not marked "I" and its rate with two decimals,
// joined by " | ", in code order (shown before "<<Todos>>"); the codes are texts, so each entry
// is numbered by its place.
QList<std::pair<QString, int>> itensTributacao(const QSqlDatabase& db);
// The tax-rate code of an item (the text before the first "|", trimmed); empty for no item.
QString codigoTributacao(const QString& item);
// The sub-title: the type's title followed by the CFOP, series, launch or shelf and tax-rate parts.
QString tituloSinteticoSaidas(const FiltroSinteticoSaidas& f);
// The selection line ("Cliente: X", "Fabricante: X Grupo: Y", …; one blank without a selection).
QString linhaSelecaoSinteticoSaidas(const FiltroSinteticoSaidas& f);
// The statement with every value bound; zv::Erro on an hour that is not "hh:mm".
ConsultaPreparada consultaSinteticoSaidas(const FiltroSinteticoSaidas& f);

} // namespace zv::relvendas
