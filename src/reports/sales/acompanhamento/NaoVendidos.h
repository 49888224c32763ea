#pragma once
#include "frame/store/ConsultaPreparada.h"
#include "platform/report/Dados.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace zv::relvendas {

// Items not sold, not sold or transferred, or not bought in a period.
struct FiltroNaoVendidos {
    enum Tipo { Nenhum, Grupo, Fabricante, Fornecedor };
    enum Opcao { NaoVendidos, NaoVendidosOuTransferidos, NaoComprados };
    Tipo tipo = Nenhum;
    std::optional<int> codigo;   // of the group, manufacturer or supplier
    Opcao opcao = NaoVendidos;
    bool semServicos = true;     // leaves out tax codes marked as services
    bool somenteAtivos = true;
    bool semEstoqueZero = true;  // leaves out stock of zero or less
    QDate inicio, fim;
};

// The names of a kind (name, code): groups, manufacturers, or suppliers not marked as manufacturers.
ConsultaPreparada consultaNomesNaoVendidos(FiltroNaoVendidos::Tipo tipo);
// "Selecione um Grupo!" (Fabricante, Fornecedor) when a kind has no code; empty when it may print.
QString validaNaoVendidos(const FiltroNaoVendidos& f);
// The products absent from the period's sales (valid sale launches: no linked launch, not
// cancelled), sales and transfers, or purchases (launch and item not cancelled); only products
// whose tax code has a rate row. Columns nmProduto, cdProduto, cdFabricante, dsReferencia,
// dsUnidade, nrqtdreal, nrCustoAquisicao, vlCompra, vlPreco, dtCompra and, over every date,
// dtUltVenda and dtUltCompra; by name.
ConsultaPreparada consultaNaoVendidos(const FiltroNaoVendidos& f);
// The report's title for the option.
QString tituloNaoVendidos(FiltroNaoVendidos::Opcao opcao);

// Customers who did not buy in a period.
struct FiltroNaoCompraram {
    enum Tipo { Nenhum, TipoCliente, Regiao, Vendedor };
    Tipo tipo = Nenhum;
    std::optional<int> codigo;
    bool somenteAtivos = true;
    int pessoa = 0;              // 0 both, 1 natural persons, 2 legal persons
    QDate inicio, fim;
};

// The names of a kind (name, code): customer types, regions or salesmen.
ConsultaPreparada consultaNomesNaoCompraram(FiltroNaoCompraram::Tipo tipo);
// "Selecione um Tipo de Cliente!" when a kind has no code; empty when it may print.
QString validaNaoCompraram(const FiltroNaoCompraram& f);
// The customers (with a valid customer type) without a live sale in the period, by name, each with
// its latest live sale at any date: nmPessoa, cdPessoa, cdCodigo, dtUltCompra, dsLancamento,
// vlValor (0 when none), Telefones (every phone, joined by " * ") and Endereco (street, district,
// postal code, city and state joined by "- ").
zv::rel::Dados linhasNaoCompraram(const QSqlDatabase& db, const FiltroNaoCompraram& f);
// The filter line of the printed list.
QString linhaFiltroNaoCompraram(const FiltroNaoCompraram& f, const QString& nome);

} // namespace zv::relvendas
