#pragma once
#include "domain/documentos/ChaveDocumento.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace zv::posvenda {

// The filters of the vehicle-loading list.
struct TFiltroCarga {
    QDate de, ate;
    bool somentePedidos = false; // "Imprimir Somente os Pedidos"
    bool outrasSaidas = false;   // "Listar Outras Saidas"
    // The ticked shelves ("" stands for "SEM Prateleira"); nullopt: no shelf condition.
    std::optional<QStringList> prateleiras;
    enum class Impressos { Somente, Nao, Ambos } impressos = Impressos::Nao;
    enum class Endereco { Nenhum, EstadoCidade, Bairro, Rota } endereco = Endereco::Nenhum;
    QString uf, cidade, bairro, rota;
    int transportadora = 0; // > 0: only documents of that carrier (with Rota)
};

// One document of the list: its whole key, weight (of the items on the ticked shelves) and value.
struct TDocumentoCarga {
    TChaveDocumento chave;
    double peso = 0;
    zv::Currency valor;
    QString cliente, cidade, bairro;
    bool impresso = false;
};

// One line of the products' sheet.
struct TLinhaCargaProduto {
    QString cidade;
    int cdProduto = 0;
    QString nmProduto, dsUnidade, dsPrateleira;
    double nrPeso = 0;
    double entregar = 0;
};

// One line of the customers' sheet.
struct TLinhaCargaCliente {
    QString cidade, dsLancamento, tipoRecebimento, cliente;
    int cdPessoa = 0;
    QDate vencimento, emissao;
    zv::Currency valor, desconto;
    int nrParcelas = 0;
    QString vendedor;
};

// The reads and the one write of the vehicle loading: every text and list bound.
class TCargaCaminhao {
public:
    static QList<TDocumentoCarga> lista(const QSqlDatabase& db, const TFiltroCarga& f);
    // The look-up lists of the filters: routes, neighbourhoods, a state's municipalities (by name)
    // and the non-blank shelves of the active products.
    static QStringList rotas(const QSqlDatabase& db);
    static QStringList bairros(const QSqlDatabase& db);
    static QStringList cidades(const QSqlDatabase& db, const QString& uf);
    static QStringList prateleiras(const QSqlDatabase& db);
    // Refuses (zv::Erro naming each) ticked documents cancelled or deleted since the list was read:
    // checked before the load sheets are built from them.
    static void exigeListados(const QSqlDatabase& db, const QList<TChaveDocumento>& documentos);
    // Sets the delivered flag of exactly the ticked documents (number, customer and kind), all in one
    // transaction. Each listed document is read again under its lock first (in key order): one
    // cancelled or deleted since the list was read refuses the whole confirmation (zv::Erro naming
    // each, nothing written). Answers the launches flagged.
    static int confirma(const QSqlDatabase& db, const QList<TChaveDocumento>& documentos);
    // "ROMANEIO - PRODUTOS": what is still to deliver of the ticked documents, by city and product
    // (porCidade) or by product.
    static QList<TLinhaCargaProduto> produtos(const QSqlDatabase& db, const QStringList& numeros, const TFiltroCarga& f,
                                              bool porCidade);
    // "ROMANEIO - CLIENTES": the instalments of the ticked documents by city; documents without a
    // seller still print.
    static QList<TLinhaCargaCliente> clientes(const QSqlDatabase& db, const QStringList& numeros, const TFiltroCarga& f);
};

} // namespace zv::posvenda
