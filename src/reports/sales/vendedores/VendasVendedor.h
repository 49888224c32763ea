#pragma once
#include "frame/store/ConsultaPreparada.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zv::relvendas {

// What the salesman sales screen hands to its reports: the period (dates without time), the
// salesman (0 for every one, layout "Por vendedores" with "Nenhum"), his role and the customer
// kind (0 all, 1 wholesale, 2 retail).
struct FiltroVendedor {
    QDate inicio;
    QDate fim;
    int vendedor = 0;
    QString cargo;
    int tipoCliente = 0;
};

// The screen's salesman list: active salesmen, cashiers and mechanics (the role's name compared
// without regard to case or accents), by name. Columns cdPessoa, nmFuncionario, nmCargo.
ConsultaPreparada consultaListaVendedores();

// The kind letter of the titles: T all, A wholesale, V retail.
QString letraTipoCliente(int tipoCliente);

// "Por cliente": one row per launch of the salesman, sales ("Venda") and returns and warranties
// ("Devolução", "Garantia Entrada", "Garantia Saída"), ordered by date and launch. Columns
// dsLancamento, dtEmissao, nmPessoa, Valor, NF, dt_Efefiva_E_S, dsStatus.
ConsultaPreparada consultaPorCliente(const FiltroVendedor& f);
// "Por melhores clientes": the salesman's customers (one line per customer code) with the value
// bought, best first. Columns cdPessoa, nmPessoa, Valor.
ConsultaPreparada consultaMelhoresClientes(const FiltroVendedor& f);
// The invoice launch made from a launch (the first one naming it), empty when none.
QString notaDoLancamento(const QString& lancamento);

// "Por vendedores": one line per active salesman or cashier.
struct LinhaResumoVendedor {
    int codigo = 0;
    QString nome;
    zv::Currency valorLiquido;   // net of the launches' discount share; decides whether the line shows
    zv::Currency vendas;         // quantity × unit price
    double itens = 0;
    zv::Currency devolucoes;
    double itensDevolvidos = 0;
    zv::Currency liquido;        // sales less returns
    bool visivel = true;         // hidden when neither sales nor returns are above 0
    bool devolucaoVermelha = false; // returns above the sales
};
struct ResumoVendedores {
    QList<LinhaResumoVendedor> linhas; // hidden ones too: "Listados" counts them
    zv::Currency totalVendas;
    double totalItens = 0;
    zv::Currency totalDevolucoes;
    double totalItensDevolvidos = 0;
    zv::Currency totalLiquido;
};
ConsultaPreparada consultaResumoVendedores(const FiltroVendedor& f);
ConsultaPreparada consultaVendasDoVendedor(const FiltroVendedor& f, int vendedor);
ConsultaPreparada consultaDevolucoesDoVendedor(const FiltroVendedor& f, int vendedor);
ResumoVendedores resumoVendedores(const FiltroVendedor& f);
// With one salesman chosen: nothing sold (net) and nothing returned in the period.
bool resumoVendedorVazio(const FiltroVendedor& f, const ResumoVendedores& resumo);

// "Por grupo / fabricante": one line per product group or manufacturer of the salesman's sales.
struct LinhaComissao {
    int codigoVendedor = 0;
    QString nomeVendedor;
    int codigo = 0;              // group or manufacturer
    QString nome;
    zv::Currency vendas;
    zv::Currency devolucoes;
    zv::Currency diferenca;      // sales less returns
    double taxa = 0;             // commission rate in per cent
    zv::Currency comissao;       // difference × rate / 100, two decimals
    double percentualDevolvido = 0;
};
struct ResumoComissoes {
    QList<LinhaComissao> linhas;
    zv::Currency totalVendas;
    zv::Currency totalDevolucoes;
    zv::Currency totalDiferenca;
    zv::Currency totalComissao;  // the sum of the printed line commissions
    double percentualDevolucoes = 0;
    // Manufacturer form only: all the salesman's sales of the period.
    int qtdVendas = 0;
    double qtdItens = 0;
    zv::Currency valorVendas;
    double mediaItens = 0;
    zv::Currency ticketMedio;
};
ConsultaPreparada consultaLinhasComissao(const FiltroVendedor& f, bool porFabricante);
ResumoComissoes resumoComissoes(const FiltroVendedor& f, bool porFabricante);

} // namespace zv::relvendas
