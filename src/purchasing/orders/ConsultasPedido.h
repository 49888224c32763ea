#pragma once
#include "frame/store/ConsultaPreparada.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The read-only queries over purchase orders: the order look-up, the printed order and the items
// consultation. Every value the user types is bound.
namespace zv::compras {

// The order look-up ("Consulta pedidos de compra").
struct FiltroPedidos {
    enum Pesquisa { Lancamento, Fornecedor };
    enum Listar { Todos, Abertos, Fechados };
    Pesquisa pesquisa = Fornecedor;
    Listar listar = Abertos;
    QString texto; // a prefix of the order number or of the supplier's name
    QDate de, ate; // issue period, both days included
};
ConsultaPreparada consultaPedidos(const FiltroPedidos& f);

// The items of one order for the printed order: items without a manufacturer and orders whose
// employee is missing still print. `refInterna`: the internal reference instead of the factory one.
ConsultaPreparada consultaImpressaoPedido(int nrLancto, bool refInterna);

// The supplier's address and telephone on the printed order (first row).
ConsultaPreparada consultaEnderecoFornecedor(int cdPessoa);

// A supplier's or carrier's registry data as the order screen shows it: CNPJ and state registration
// of a legal person; of a natural person the CPF and, as state registration and company name, the
// identity (a carrier's state registration shows the CPF again). The first telephone by its key.
struct DadosCadastroPessoa {
    QString ser, razao, endereco, bairro, cidade, cep, uf, telefone, documento, inscricao;
};
std::optional<DadosCadastroPessoa> dadosCadastroPessoa(const QSqlDatabase& db, int cdPessoa, bool transportadora);

// The items consultation.
struct FiltroItens {
    enum Situacao { AChegar, ChegaramTotalmente, ChegaramParcialmente, NaoChegaram, ChegaramAMais, TodosItens };
    QDate de, ate;
    QString cdFornecedor; // blank: every supplier
    QString cdProduto;    // blank: every product
    QString nrLancto;     // blank: every order
    Situacao situacao = AChegar;
    QString ordem; // "L.nrLancto", "T.cdProduto", "T.nmProduto", a column of the list, or empty
};
ConsultaPreparada consultaItens(const FiltroItens& f);
// The sort of the items list from a column's name ("Pedido", "Codigo", …); empty for an unknown one.
QString ordemDaColuna(const QString& coluna);

// The book distribution of an order: its allocation rows with the pre-sale, the student, the book
// and the copies asked for and received. `produtos` restricts to the books received now; `faltam`
// lists instead the books of the group that have not all arrived.
ConsultaPreparada consultaDistribuicaoLivros(int nrLancto, const QList<int>& produtos, bool faltam, int grupoLivros);

// The supplier's note (Pessoa.dsMemo); none when the person is not there.
std::optional<QString> notaFornecedor(const QSqlDatabase& db, int cdPessoa);

// A product as the order screen's entry fields show it.
struct ProdutoPedido {
    int cdProduto{};
    QString nmProduto, dsUnidade, dsReferencia, cdCodigoDIC, fornecedor;
    double vlCompra{}, vlPreco{}, nrQtdReal{}, nrQtdMinima{}, nrQtdMaxima{}, nrIpi{};
};
// An active product that may be ordered: a text of up to 6 characters is its code, a longer one
// its internal reference. None when there is no such product.
std::optional<ProdutoPedido> procuraProduto(const QSqlDatabase& db, const QString& texto);

} // namespace zv::compras
