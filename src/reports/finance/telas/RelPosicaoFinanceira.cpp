/*
 * Lays out a fixed one-page form of five sections from a table and keeps a pointer to each
 * figure's label under the name of a screen box. The constructor prints 0,00 in all of them; the
 * caller then replaces the texts one by one through defineFigura, which must happen before
 * printing. The address line is filled last, from the company settings, when printing begins.
 */
#include "reports/finance/telas/RelPosicaoFinanceira.h"

using namespace zv::rel;

TFrmRelPosicaoFinanceira::TFrmRelPosicaoFinanceira(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelPosicaoFinanceira"));
    setWindowTitle(QStringLiteral("Relátorio da Posição Financeira da Empresa"));
    QRMdRel.titulo = windowTitle();
    QRMdRel.definePapel(Papel::Carta);
    // No dataset is defined here; the report consists of the summary band alone.
    QRMdRel.imprimeVazio = true;
    QRLblPrograma->texto = QStringLiteral("Vorn - v 1.3 ->");
    const double l = QRMdRel.larguraUtil();
    QRLblEndereco = &QRB1->texto(2, 14, l - 4, 5, QString()).chamado(QStringLiteral("QRLblEndereco"));

    // Each section: a heading, the column headings and rows of (caption, figure under "Até esta
    // data", figure under "Inadimplência" where the accounts have one).
    struct Linha { const char* rotulo; const char* ate; const char* depois; };
    struct Secao { const char* titulo; const char* colunaDepois; std::initializer_list<Linha> linhas; };
    // Adding a row here is enough to print it: height, position and lookup name are derived from
    // the table. A null colunaDepois or depois leaves that heading or figure out.
    const Secao secoes[] = {
        {"Valor do Cheque", "Após esta data",
         {{"Emitidos a compensar ", "Edit1", nullptr}, {"Recebidos a compensar", "Edit2", nullptr}, {"Diferença", "Edit15", nullptr}}},
        {"Valor do Estoque", nullptr,
         {{"Saldo X Preço de compra", "Edit13", nullptr}, {"Saldo X Preço de venda", "Edit14", nullptr}, {"Diferença", "Edit21", nullptr}}},
        {"Saldo Bancário", nullptr,
         {{"Saldo de todas as contas", "Edit11", nullptr}, {"Investimentos / Aplicações", "Edit12", nullptr}, {"Total", "Edit17", nullptr}}},
        {"Saldo em Caixa", nullptr,
         {{"Saldo em Dinheiro", "Edit22", nullptr}, {"Saldo em Cheque", "Edit23", nullptr}, {"Total", "Edit24", nullptr}}},
        {"Valor das Contas", "Após esta data",
         {{"A pagar", "Edit5", "Edit9"}, {"A receber", "Edit6", "Edit10"}, {"Diferença ", "Edit18", "Edit20"}}},
    };
    // Reserves 14 + 5 * 3 + 4 = 33 for a section of three rows. The drawing below uses 7 + 6 + 15
    // + 1 + 3 = 32, so five sections take 160 of the 165 reserved; a change to the steps of y must
    // be matched here.
    double altura = 0;
    for (const Secao& s : secoes)
        altura += 14 + 5 * double(s.linhas.size()) + 4;
    Banda& d = QRMdRel.banda(TipoBanda::Resumo, altura);
    d.nome = QStringLiteral("QRBand2");
    const double xAte = 80, xInad = 120, xDepois = l - 40, w = 36;
    double y = 0;
    for (const Secao& s : secoes) {
        d.texto(0, y, 75, 6, QString::fromUtf8(s.titulo)).negrito();
        y += 7;
        d.texto(xAte, y, w, 5, QStringLiteral("Até esta data")).negrito().aDireita();
        // The section is recognised by its title, so rewording the title in the table without
        // changing this text would drop the heading over the second figures.
        const bool contas = QString::fromUtf8(s.titulo) == QStringLiteral("Valor das Contas");
        if (contas)
            d.texto(xInad, y, w, 5, QStringLiteral("Inadimplência")).negrito().aDireita();
        if (s.colunaDepois)
            d.texto(xDepois, y, w, 5, QString::fromUtf8(s.colunaDepois)).negrito().aDireita();
        y += 6;
        for (const Linha& li : s.linhas) {
            d.texto(4, y, 74, 5, QString::fromUtf8(li.rotulo));
            // Box names are plain ASCII, so Latin-1 is enough; the captions have accents and go
            // through UTF-8.
            const QString ate = QString::fromLatin1(li.ate);
            // The map keeps the address of the label, not a copy, so the label must stay where it
            // is in the band while more elements are added.
            m_figuras.insert(ate, &d.texto(xAte, y, w, 5, QStringLiteral("0,00")).aDireita().chamado(QStringLiteral("QRLbl") + ate));
            if (li.depois) {
                const QString inad = QString::fromLatin1(li.depois);
                m_figuras.insert(inad, &d.texto(xInad, y, w, 5, QStringLiteral("0,00")).aDireita().chamado(QStringLiteral("QRLbl") + inad));
            }
            y += 5;
        }
        y += 1;
        d.linha(0, y, l, y);
        y += 3;
    }
}

// A name that is not in the table gives a null pointer and is ignored, so a misspelt box name
// leaves 0,00 on paper without any error.
void TFrmRelPosicaoFinanceira::defineFigura(const QString& campo, const QString& texto)
{
    if (Elemento* e = m_figuras.value(campo))
        e->texto = texto;
}

void TFrmRelPosicaoFinanceira::QRMdRelBeforePrint()
{
    QRLblEndereco->texto = QStringLiteral("Endereço: ") + ADOQryConfig.valor(0, QStringLiteral("dsEndereco")).toString()
                           + QStringLiteral("     Cidade: ") + ADOQryConfig.valor(0, QStringLiteral("dsCidade")).toString();
}

#include "moc_RelPosicaoFinanceira.cpp"
