#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>

// One row of Produto as its writes carry it: every column the product's saves write (the
// registry screen, the branch import, the bulk price changes), by the column's name. A column
// that may be stored null is optional here. TDAOProduto's column map reads and writes it.
struct TLinhaProduto {
    int cdProduto = 0;
    QString nmProduto;
    QString dsProdutoNota;
    double nrQtdreal = 0;
    double nrQtdContab = 0;
    double nrQtdMinima = 0;
    double nrQtdMaxima = 0;
    double vlPreco = 0;
    double vlPrecoNovo = 0;
    double vlAtacado = 0;
    double vlAtacadoNovo = 0;
    std::optional<QString> dsUnidade;
    std::optional<int> cdGrupo;
    double nrIpi = 0;
    double nrIcms = 0;
    double nrMargem = 0;
    double nrMargemAtacado = 0;
    QString cdFabricante;          // the barcode of the unit sold
    QString dsCodTributacao;       // key of Aliquotas
    double vlCompra = 0;
    std::optional<int> cdPessoa;   // last supplier
    QDate dtCompra;                // null date: NULL
    QString dsPrateleira;
    double nrFrete = 0;
    double nrPeso = 0;
    double nrPesoBruto = 0;
    QString dsEmbalagem;
    double vlCustoMedio = 0;
    bool dsAtivo = true;           // "S"/"N"
    QString dsReferencia;
    double nrReducao = 0;
    std::optional<int> cdPessoa_1; // manufacturer
    double nrOutrosImpostos = 0;
    double nrCustoFixo = 0;
    QString cdCodigoDic;
    std::optional<QString> dsMercosul;
    std::optional<int> cdClassificacaoFiscal;
    QString dsSituacaoTributaria;  // CST
    QDate dtAlteracao;
    double nrIcmsSub = 0;
    QString dsEspecificacao;
    std::optional<int> cdSubGrupo;
    int cdOperador = 0;
    double nrMarkup_A = 0;
    int nrDiasValidade = 0;
    bool PesoVariado = false;      // 1/0
    double nrMarkup_V = 0;
    QDate dtCadastro;
    double nrCustofinal_a = 0;
    double nrCustoFinal_A_antes = 0;
    double nrCustofinal_v = 0;
    double nrCustoFinal_V_Antes = 0;
    double nrCustoAquisicao = 0;
    double Margteorica = 0;
    double MVAST = 0;
    double MVASTRET = 0;
    QString cdGEAP;
    QString cdUnimed;
    QString cdSaoLucas;
    QString cdSus;
    QString cdSimpro;
    QString cdANP;
    QString cdAnvisa;
    QString codigoRegistroMS;
    std::optional<QString> dsTIPO_ITEM;
    std::optional<QString> dsIPPT;
    std::optional<QString> TP_PROD;
    std::optional<QString> IND_MED;
    std::optional<QString> cdIPI;
    std::optional<QString> dsStIPI;
    QString FlagMvast = QStringLiteral("N");
    QString dsCFOPD;
    QString dsCFOPF;
    QString dsCFOPEntD;
    QString dsCFOPEntF;
    double nrRedIcmsCompra = 0;
    double DISTRED = 0;
    double vlCustoAvulso = 0;
    std::optional<int> dsOcultarLote;  // 1/0
    bool dsICMSCombatePobreza = false; // 1/0
    std::optional<QString> impressoraComanda;
    // The product row names the promotion flags the other way from the promotion row:
    // dsPromocao holds the wholesale flag, dsPromocaoVarejo the retail one.
    QString dsPromocao = QStringLiteral("N");
    QString dsPromocaoVarejo = QStringLiteral("N");
    std::optional<QString> cdNutricionalBalanca;
    std::optional<int> codPedidoOnline;
    bool ExcluirProdutoFidelidade = false; // 1/0
    double nrQtdAtacarejo = 0;
    double PrecoMaxConsumidor = 0;
    QString cEAN;
    bool AtivoApp = false;                 // 1/0
    QString dsCaminho;
    // What the row held before the last cost change.
    double nrMargem_V_Antes = 0;
    double nrMargem_A_Antes = 0;
    double vlCompra_Antes = 0;
    double nrMarkup_V_Antes = 0;
    double nrMarkup_A_Antes = 0;
};

// How an update writes the row.
struct TEscritaProduto {
    QStringList colunas;        // the columns written from the row's values, by their names in the map
    QStringList mantidasSeVazias; // of those: an empty text or a number below 1 keeps the stored value
    bool custosParaAntes = false; // the stored final costs move to their "_antes" columns first
};

// A change of Produto described by its caller column by column, for columns computed in the
// database from the row itself: each assignment "column = expression" (the expression over the
// row's columns and named parameters), the parameters' values, and an extra condition ("AND …",
// over the row's columns) or none. The caller names its columns; the product store runs the
// statement.
struct TAtribuicoesProduto {
    QStringList atribuicoes;
    QList<std::pair<QString, QVariant>> valores;
    QString filtro;
};

// The promotion row ItePromocao of one product. An invalid date is stored NULL.
struct TLinhaPromocao {
    int cdProduto = 0;
    double vlPreco = 0;
    QDate dtInicio;
    QDate dtFim;
    QString dsPromocao;
    double vlAtacado = 0;
    QDate dtInicioAtacado;
    QDate dtFimAtacado;
    QString dsPromocaoAtacado;
};

// A product's composition as its formula screen stores it.
struct TComposicaoProduto {
    struct Item {
        int cdProdFormula = 0;
        double nrQtd = 0;
        bool qtdFixa = false;
    };
    int cdProduto = 0;
    int tipoComposicao = 0;
    double qtdFabricada = 1;
    double nrRendimento = 1;
    QList<Item> itens;
};
