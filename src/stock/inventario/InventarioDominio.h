#pragma once
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <array>

// One line of the inventory file of the accounting software Domínio: 69 fixed-width pieces,
// 800 characters when every value fits. Each field is written through its setter, which fits the
// value to the field's kind and width: a text is left-aligned, filled with blanks and cut to its
// width, its control characters (tab, CR, LF) made blanks; a number is read with the decimal comma (blank or not a number: 0), rounded to its
// decimals (halves away from zero), written without the comma and filled with zeros on the left; a
// date is written "dd/mm/yyyy".
//
// A number that does not fit its width would shift every later piece of the line, which the
// accounting software would then read wrongly: the setter keeps it whole and the field is marked,
// and linha() refuses the record (zv::Erro naming the field).

// The fields, in layout order: name, width, kind (T text, N number, D date), decimals.
#define ZV_CAMPOS_DOMINIO(X)                                                                                              \
    X(versao, 1, T, 0) X(codigoProduto, 14, T, 0) X(codigoEmpresa, 7, T, 0) X(codigoGrupo, 7, N, 0)                    \
    X(codigoNBM, 10, T, 0) X(descricaoProduto, 40, T, 0) X(unidadeMedida, 6, T, 0) X(branco13, 13, T, 0)               \
    X(branco11, 11, T, 0) X(valorInicialEstoque, 13, N, 2) X(valorFinalEstoque, 13, N, 2) X(IPI, 5, N, 2)              \
    X(observacao, 40, T, 0) X(codigoNCM, 8, T, 0) X(especieDNF, 7, N, 0) X(unidadeDNF, 7, N, 0)                        \
    X(fatorConversaoDNF, 14, N, 3) X(exportaDNF, 1, T, 0) X(CST, 7, N, 0) X(branco17, 17, T, 0) X(branco1, 1, T, 0)    \
    X(codigoEAN, 14, T, 0) X(codigoProdutoDIC, 7, N, 0) X(dataSaldoFinal, 10, D, 0) X(codigoProdutoDNF, 7, N, 0)      \
    X(capacidadeVolumetricaDNS, 7, N, 0) X(incentivoFiscal, 1, T, 0) X(geraInformacoesGRF, 1, T, 0)                    \
    X(codogoProdutoGRF, 7, N, 0) X(geraInformacoesSCANC, 1, T, 0) X(codigoProdutoSCANC, 7, N, 0)                       \
    X(contemGasolina, 1, T, 0) X(tipoProdutoServicoDIEF, 1, N, 0) X(geraInformacoesSintegra, 1, N, 0)                  \
    X(codigProdutoSintegra, 7, N, 0) X(aliquotaICMS, 5, N, 2) X(tipo, 1, T, 0) X(tipoArma, 1, N, 0)                    \
    X(descricaoArma, 255, T, 0) X(genero, 7, N, 0) X(codigoServico, 7, N, 0) X(classificacao, 7, N, 0)                 \
    X(tipoDoItem, 2, N, 0) X(NCMExterior, 2, N, 0) X(codigoImpostoImportacao, 2, N, 0) X(produtoComposto, 1, T, 0)     \
    X(informacoesComplementaresIPM, 1, T, 0) X(codigoProdutoIPM, 7, N, 0) X(cestaBasica, 1, T, 0)                      \
    X(codigoProdutoDAN, 7, N, 0) X(codigoBarras, 16, N, 0) X(tipoMedicamento, 1, N, 0) X(produtoSTRS, 1, T, 0)         \
    X(dataInicioSTRS, 10, T, 0) X(produtoPrecoTabelado, 1, T, 0) X(valorUnitarioSTRS, 13, N, 2) X(MVA, 7, N, 2)        \
    X(grupoST, 2, N, 0) X(equipamentoECF, 1, T, 0) X(servicoTributadoISSQN, 1, T, 0) X(exTIPI, 3, T, 0)                \
    X(periocidadeIPI, 1, T, 0) X(classificacaoIten, 7, N, 0) X(valorUnitario, 15, N, 6) X(quantidadeInicial, 13, N, 4) \
    X(quantidadeFinal, 13, N, 4) X(branco58, 58, T, 0)

class TInventarioDominio {
public:
    enum Campo {
#define ZV_ENUM_DOMINIO(nome, largura, tipo, casas) c_##nome,
        ZV_CAMPOS_DOMINIO(ZV_ENUM_DOMINIO)
#undef ZV_ENUM_DOMINIO
            QuantidadeCampos
    };

    // A record with every field empty.
    static TInventarioDominio novo() { return {}; }

#define ZV_SETTER_DOMINIO(nome, largura, tipo, casas)                          \
    void set##nome(const QString& v) { define(c_##nome, v); }                  \
    const QString& nome() const { return m_valores[c_##nome]; }
    ZV_CAMPOS_DOMINIO(ZV_SETTER_DOMINIO)
#undef ZV_SETTER_DOMINIO

    // The 69 pieces joined (branco11 and unidadeMedida appear twice). zv::Erro naming the field when
    // a number did not fit its width.
    QString linha() const;
    // The layout name of the first field whose number did not fit; empty when every one fits.
    QString campoExcedido() const;

    // The fitting rules, one per kind.
    static QString FormataTexto(const QString& valor, int largura);
    static QString FormataNumero(const QString& valor, int largura, int casas);
    static QString FormataData(const QString& valor);

private:
    void define(Campo c, const QString& valor);
    std::array<QString, QuantidadeCampos> m_valores{};
    std::array<bool, QuantidadeCampos> m_excede{};
};

namespace zv::estoque {

// One row of the inventory month as the export reads it.
struct LinhaInventarioDominio {
    int cdProduto = 0;
    double nrQtdContab = 0;
    double vlCompra = 0;
    double vlPreco = 0;
};

// The balance date of an inventory month: the 30th, or the month's last day when it has no 30th.
QDate dataSaldoInventario(int mes, int ano);

// The file of the rows (in their order): one line per product ended by CR LF, Windows-1252, no
// byte-order mark. The product data come from the product registry. The stock value is the purchase
// price times the counted quantity, to two decimals. A number that does not fit its piece refuses
// the whole file with zv::Erro "O valor do campo <campo> do produto <código> não cabe no arquivo do
// Domínio." and nothing is produced.
QByteArray arquivoInventarioDominio(const QList<LinhaInventarioDominio>& linhas, const QString& codigoEmpresa,
                                    const QDate& dataSaldo);

} // namespace zv::estoque
