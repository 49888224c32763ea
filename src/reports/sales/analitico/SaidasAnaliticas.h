#pragma once
#include "frame/store/ConsultaPreparada.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace zv::relvendas {

// The analytic outgoing report without its screen: the filter, the statement of the movement
// report form's query (one row per launch item) or of the sales-per-hour chart (one row per
// moment of sale, with its value), the filter text printed on the report and the titles.
struct FiltroSaidasAnaliticas {
    // A row of the filter grid: the kind as the grid shows it ("Produto", "Região", …), the code
    // chosen through its search and its description.
    struct Linha {
        QString tipo;
        QString codigo;
        QString descricao;
    };

    int tipo = 10; // output type, 0 to 28
    QDate inicio, fim;
    bool comHora = false;
    QString hora1, hora2; // "hh:mm"
    QString lancamento, cfop, serie, lote; // a value counts when it holds any character
    QString tributacao;                    // tax-rate code, empty for every one
    int tipoPessoa = 0;                    // 0 or -1 every one, 1 natural, 2 legal, 3 legal not ICMS payer
    QString tipoPessoaTexto;               // its item, for the filter text
    QList<Linha> linhas;
    bool filtroPaciente = false; // "Paciente" is the kind chosen to add (hospital supplies)
    bool cancelados = false, somenteCancelados = false;
    bool nfeSemFinanceiroHabilitado = true, nfeSemFinanceiro = true, somenteNfeSemFinanceiro = false;
    bool servicos = true, somenteServicos = false;
    bool existeOrcamentoComObjeto = false, somentePreVenda = false, somenteOs = false;
    bool grafico = false;
    QString tipoNota; // "1": electronic invoices

    // The answers to the questions asked before building (perguntaMaterial, perguntaCancelamento,
    // type 0's linked launches).
    bool porMaterial = false;
    bool porCancelamento = false;
    bool ultimaMovimentacao = false;
};

struct ConsultaSaidasAnaliticas {
    ConsultaPreparada consulta;
    QString filtros;           // upper case, accents removed
    bool servicoNoItem = false; // type 20: the item's service description prints
};

QStringList tiposSaidaAnalitica();
// The kinds of filter rows (index 10 to 12 for hospital supplies only).
QStringList filtrosSaidaAnalitica();
QString tituloSaidaAnalitica(int tipo);

// Whether the build asks "SIM para filtrar por data do uso do material, e NÃO por data de
// emissão." / "SIM para filtrar por data efetiva do Cancelamento, e NÃO por data de emissão.".
bool perguntaMaterial(const FiltroSaidasAnaliticas& f);
bool perguntaCancelamento(const FiltroSaidasAnaliticas& f);

// The statement with every value bound: the typed values and grid codes as parameters, the
// period as typed dates (or moments with hours). zv::Erro on an hour that is not "hh:mm".
// In chart form it answers one row per moment of sale (`dtDataHora`) with its sold value
// (`vlValor`).
ConsultaSaidasAnaliticas consultaSaidasAnaliticas(const FiltroSaidasAnaliticas& f);

} // namespace zv::relvendas
