#pragma once
#include "domain/entrada/Veiculo.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

// A supplier's NF-e as the XML import hands it to the item mapping form: the invoice header (the
// form's hidden fields and supplier labels) and one row per item with the 43 cells of the grid
// SgProdutos. Plain data, without widgets: the import fills it, the form shows and edits it, the
// transfer into the receipt screen reads it back from the form.
namespace zv::recebimento {

// Columns of an item row (cells 14 to 16 and 20 are not used). Numbers are texts with a decimal
// comma and no thousands separator.
namespace colnf {
enum : int {
    Chave = 0,               // key of CodFornecedor: the code a link was found under, else cEAN/cEANTrib/cProd
    CodFornecedor = 1,       // cProd
    DescricaoFornecedor = 2, // xProd, without vertical bars
    CodProprio = 3,          // own product code, or NaoVinculado
    DescricaoPropria = 4,
    Quantidade = 5,          // qCom
    TributacaoSaida = 6,     // output ICMS taxation "code|rate%|reduction%"
    Botao = 7,               // place of the "Cadastrar" button
    pIPI = 8,
    vIPI = 9,
    pMVAST = 10,
    uCom = 11,
    pRedBC = 12,
    vBC = 13,
    vBCST = 17,
    pICMSST = 18,
    vICMSST = 19,
    BaseIPI = 21,
    CSTIPI = 22,
    CST = 23,                // ICMS CST or CSOSN, after conversion
    pRedBCST = 24,
    vICMS = 25,
    vDesc = 26,
    vOutro = 27,
    vFrete = 28,
    vUnCom = 29,
    NCM = 30,
    vProd = 31,
    nFCI = 32,
    vSeg = 33,
    CFOP = 34,
    cEAN = 35,
    cEANTrib = 36,
    vICMSDeson = 37,
    vFCP = 38,
    vFCPST = 39,
    vFCPSTRet = 40,
    pICMS = 41,
    cProdANP = 42,
};
constexpr int NumColunas = 43;
} // namespace colnf

// Cell 3 of an item no own product stands for.
inline const QString NaoVinculado = QStringLiteral("Não vinculado");
// The GTIN text of an item without barcode.
inline const QString SemGtin = QStringLiteral("SEM GTIN");

// One batch of an item (rastro, or a legacy med with nLote).
struct LoteNotaImportada {
    QString nLote;
    double qLote = 0;
    QDate dFab;
    QDate dVal;
    QString cAgreg;
};

struct ItemNotaImportada {
    std::array<QString, colnf::NumColunas> celulas;
    QList<LoteNotaImportada> lotes;  // the item's batches as read
    std::optional<TVeiculo> veiculo; // veicProd of the item

    QString& operator[](int coluna) { return celulas.at(static_cast<size_t>(coluna)); }
    const QString& operator[](int coluna) const { return celulas.at(static_cast<size_t>(coluna)); }
    // Cell 3 holds an own product code.
    bool vinculado() const;
};

// The header: the mapping form's hidden fields and its supplier labels.
struct CabecalhoNotaImportada {
    QString for_CNPJ;     // issuer CNPJ, or CPF when it has none
    QString nrNota;       // EdtLancto (nNF)
    QDate dtEmissao;      // EdtDtEmissao
    QString chave;        // EdtChave (access key)
    QString modFrete;     // EdtFrete
    QString cdFornecedor; // EdtcdFornecedor; empty when the issuer is not registered
    QString modelo;       // mod
    QString serie;        // serie
    // Totals (ICMSTot), "0,00" until read.
    QString vBC = QStringLiteral("0,00"), vICMS = QStringLiteral("0,00"), vBCST = QStringLiteral("0,00"),
            vDesc = QStringLiteral("0,00"), vST = QStringLiteral("0,00"), vProd = QStringLiteral("0,00"),
            vFrete = QStringLiteral("0,00"), vOutro = QStringLiteral("0,00"), vIPI = QStringLiteral("0,00"),
            vNF = QStringLiteral("0,00"), vSeg = QStringLiteral("0,00");
    // LblFornecedor (the issuer's name in the XML) and the supplier's registry data.
    QString nmEmitente;
    QString razao, ie, rua, numero, bairro, cidade, uf;
    int colunasVisiveis = 6; // 6, or 8 with product registration (Campo_35 "S")
};

struct NotaImportada {
    CabecalhoNotaImportada cabecalho;
    QList<ItemNotaImportada> itens; // in XML order (grid rows 1..n)
};

// How many items are linked; whether there is at least one item and all are linked.
int itensVinculados(const QList<ItemNotaImportada>& itens);
bool todosVinculados(const QList<ItemNotaImportada>& itens);

} // namespace zv::recebimento
