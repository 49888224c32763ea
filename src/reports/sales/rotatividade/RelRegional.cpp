#include "reports/sales/rotatividade/RelRegional.h"

using namespace zv::rel;

TFrmRelRegional::TFrmRelRegional(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelRegional"));
    setWindowTitle(QStringLiteral("Relatório de rotatividade regional"));
    QRMdRel.imprimeVazio = true;
    const double l = cartaPaisagem();
    QRB1->altura = 36;
    const double y = 29;
    // Columns (mm): code, customer, twelve months, total.
    const double xMes = 76, wMes = 13.8, xTotal = xMes + 12 * wMes;
    QRGrupo = &QRB1->texto(0, 22.5, l / 2, 5, QString()).negrito().chamado(QStringLiteral("QRGrupo"));
    QRB1->texto(0, y, 14, 5, QStringLiteral("Cod.")).negrito().tamanhoFonte(7);
    QRB1->texto(14, y, 60, 5, QStringLiteral("Cliente")).negrito().tamanhoFonte(7);
    QRB1->texto(xTotal, y, l - xTotal, 5, QStringLiteral("Total")).negrito().tamanhoFonte(7).aDireita();
    QRB1->linha(0, 35.5, l, 35.5);

    // The header breaks on the region's code: two regions of one name keep one each.
    Grupo& regiao = QRMdRel.grupo(QStringLiteral("cdRegiao"));
    Banda& g = regiao.cabecalho(6);
    g.nome = QStringLiteral("QRGroup1");
    g.campo(0, 0.5, l, 5, QStringLiteral("dsRegiao")).negrito().chamado(QStringLiteral("QRDBRegiao"));

    Banda& d = QRMdRel.banda(TipoBanda::Detalhe, 4.5);
    d.nome = QStringLiteral("QRBand1");
    d.campo(0, 0, 14, 4.5, QStringLiteral("cdPessoa")).tamanhoFonte(7).chamado(QStringLiteral("QRExprCod"));
    // A name longer than its column wraps inside it, the line growing.
    d.campo(14, 0, 60, 4.5, QStringLiteral("nmpessoa")).tamanhoFonte(7).comQuebra().chamado(QStringLiteral("QRExprNome"));
    m_meses.monta(*QRB1, d, xMes, y, wMes, 4.5);
    QRLTotal = &d.campo(xTotal, 0, l - xTotal, 4.5, QStringLiteral("TOTAL")).tamanhoFonte(7).aDireita().chamado(QStringLiteral("QRLTotal"));

    Banda& s = QRMdRel.banda(TipoBanda::Resumo, 12);
    s.nome = QStringLiteral("QRBand2");
    s.linha(0, 0.5, l, 0.5);
    s.texto(14, 1.5, 60, 4.5, QStringLiteral("Total")).negrito().tamanhoFonte(7);
    for (int k = 0; k < 12; ++k)
        totais << &s.texto(xMes + k * wMes, 1.5, wMes, 4.5, QStringLiteral("0,00")).tamanhoFonte(7).negrito().aDireita()
                      .chamado(QStringLiteral("QRLTotal%1").arg(k + 1));
    s.texto(0, 6.5, 30, 5, QStringLiteral("Listados --> ")).negrito();
    s.total(30, 6.5, 20, 5, Agregado::Contagem, QStringLiteral("cdPessoa")).comMascara(QStringLiteral("0")).chamado(QStringLiteral("QRExprListados"));
}

void TFrmRelRegional::defineMeses(const QStringList& cabecalhos)
{
    m_meses.defineMeses(cabecalhos);
}

void TFrmRelRegional::defineTotais(const QStringList& valores)
{
    for (int k = 0; k < 12 && k < valores.size(); ++k)
        totais[k]->texto = valores[k];
}

#include "moc_RelRegional.cpp"
