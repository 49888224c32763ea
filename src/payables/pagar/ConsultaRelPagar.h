#pragma once
#include "frame/store/ConsultaPreparada.h"
#include "platform/report/Dados.h"
#include "receivables/relatorios/ConsultaRelReceber.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// The payables report without widgets: the query the print page of the payables screen builds
// from its choices (every value bound), its filter lists and the rows it prints or exports.
namespace zv::pagar {

using zv::receber::ItemFiltroRel;

// The print page's choices ("Imprime Dad&os" of the payables screen).
struct FiltroRelPagar {
    enum Tipo { Ambas = 0, APagar = 1, Pagas = 2, PorConta = 3 };
    enum Filtro { Nenhum = 0, Credor, GrupoCusto, Observacao, Cartao, Banco };
    enum Grupo { PorData = 0, PorCredor, PorCentroCusto, PorFornecedor };
    enum Data { Vencimento = 0, Emissao, Pagamento };
    enum Documentos { Contabilidade = 0, Outros, Ambos };

    int tipo = APagar;          // RgTipo
    int filtro = Nenhum;        // RgFiltro
    QVariant codigo;            // EdtNome: the chosen code (null: none, or "(Todos)" of the cards)
    QString texto;              // CbxNome's text (the observation typed, with the user's "%")
    int agrupamento = PorData;  // RGRelatorio
    int data = Vencimento;      // RGOrdem
    int documentos = Ambos;     // RGDocumentos
    QDate inicial, final;       // DtInicial, DtFinal
    QList<int> centrosCusto;    // chosen with "Selecionar Centros de Custos"; empty: all
    bool comCartao = false;     // "com cartão" (filter "Nenhum |" only)
};

// The items of a filter kind (FiltroRelPagar::Filtro): creditors "name | code" (suppliers without
// a flag on their supplier row, sundry creditors, card administrators and carriers, by name), the
// groups of cost centres by description, the cards (as the receivables page lists them), the
// banks of active accounts "code - name" with "200 - COFRE"; none for the observation (typed).
QList<ItemFiltroRel> itensFiltroRelPagar(const QSqlDatabase& db, int filtro, bool cartaoAtivo);

// The report query: the instalments of payable documents (cost type of kind "D", no store
// credit), filtered, with the card administrators' documents united under the card when the
// filter is "Nenhum |" and "com cartão" is ticked; ordered by the date kind and the grouping.
ConsultaPreparada montaConsultaRelPagar(const FiltroRelPagar& f);

// Runs the report query and answers its rows with the report form's computed columns (see
// zv::receber::leRelReceber); `Diferenca` is the days from the due date to the payment date (none
// while unpaid) or, for the choice "A Pagar", to `hoje`.
zv::rel::Dados leRelPagar(const QSqlDatabase& db, const ConsultaPreparada& consulta, int tipo, const QDate& dataBase,
                          const QDate& hoje);

} // namespace zv::pagar
