#include "reports/sales/rotatividade/RelRegional.h"

using namespace zv::rel;

TFrmRelRegional::TFrmRelRegional(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelRegional"));
    setWindowTitle(QStringLiteral("Relatório de rotatividade regional"));
    QRMdRel.imprimeVazio = true;
    const double l = cartaPaisagem();
    QRB1->altura = 40;
    // Two lines a customer: the code and the name (wrapping over the page's width), then the twelve
    // months (as wide as their largest figures) and the total.
    const double y1 = 28, y = 33;
    const double wMes = zv::relvendas::ColunasMesesRel::LarguraMinima, xTotal = l - 20, xMes = xTotal - 12 * wMes;
    QRGrupo = &QRB1->texto(0, 22.5, l / 2, 5, QString()).negrito().chamado(QStringLiteral("QRGrupo"));
    QRB1->texto(0, y1, 14, 5, QStringLiteral("Cod.")).negrito().tamanhoFonte(7);
    QRB1->texto(14, y1, 100, 5, QStringLiteral("Cliente")).negrito().tamanhoFonte(7);
    QRB1->texto(xTotal, y, l - xTotal, 5, QStringLiteral("Total")).negrito().tamanhoFonte(7).aDireita();
    QRB1->linha(0, 39.5, l, 39.5);

    // The header breaks on the region's code: two regions of one name keep one each.
    Grupo& regiao = QRMdRel.grupo(QStringLiteral("cdRegiao"));
    Banda& g = regiao.cabecalho(6);
    g.nome = QStringLiteral("QRGroup1");
    g.campo(0, 0.5, l, 5, QStringLiteral("dsRegiao")).negrito().chamado(QStringLiteral("QRDBRegiao"));

    Banda& d = QRMdRel.banda(TipoBanda::Detalhe, 9);
    d.nome = QStringLiteral("QRBand1");
    d.campo(0, 0, 14, 4.5, QStringLiteral("cdPessoa")).tamanhoFonte(7).chamado(QStringLiteral("QRExprCod"));
    // A name longer than the line wraps, the figures' line moving down.
    d.quebraEmpurrando(d.campo(14, 0, l - 14, 4.5, QStringLiteral("nmpessoa")).tamanhoFonte(7).chamado(QStringLiteral("QRExprNome")));
    m_meses.monta(*QRB1, d, xMes, y, wMes, 4.5, 4.5);
    QRLTotal = &d.campo(xTotal, 4.5, l - xTotal, 4.5, QStringLiteral("TOTAL")).tamanhoFonte(7).aDireita().chamado(QStringLiteral("QRLTotal"));

    Banda& s = QRMdRel.banda(TipoBanda::Resumo, 12);
    s.nome = QStringLiteral("QRBand2");
    s.linha(0, 0.5, l, 0.5);
    s.texto(14, 1.5, xMes - 15, 4.5, QStringLiteral("Total")).negrito().tamanhoFonte(7);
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
