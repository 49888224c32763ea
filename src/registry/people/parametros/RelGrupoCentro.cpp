/*
 * Lays out a report grouped by cod_grupo, in one of two shapes chosen by mostraCentros. Both
 * shapes print a group header with the group's code and name; the full one adds a row of headings
 * and a detail band bound to the centre's columns. The constructor only places bands and binds
 * fields by column name.
 */
#include "people/parametros/RelGrupoCentro.h"

using namespace zv::rel;

TformRelGrupoCentro::TformRelGrupoCentro(bool mostraCentros, QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("formRelGrupoCentro"));
    setWindowTitle(QStringLiteral("Relatório de grupo de centro de custo"));
    QRLblTitulo->texto = QStringLiteral("Relatório de grupo de centro de custo");
    const double l = QRMdRel.larguraUtil();

    // A plain list of groups: the header closes with a rule and the groups follow without one.
    if (!mostraCentros)
        QRB1->linha(0, QRB1->altura - 0.5, l, QRB1->altura - 0.5).chamado(QStringLiteral("QRShapeRodape"));

    Grupo& grupo = QRMdRel.grupo(QStringLiteral("cod_grupo"));
    // With centres the header needs room for the second row of headings, which ends at 8.5 + 5 =
    // 13.5; without them the only row ends at 6.5 and 7 is enough.
    Banda& cabecalho = grupo.cabecalho(mostraCentros ? 15 : 7);
    if (mostraCentros)
        cabecalho.linha(0, 0.5, l, 0.5).chamado(QStringLiteral("QRShapeGrupo"));
    cabecalho.texto(0, 1.5, 15, 5, QStringLiteral("Código:")).negrito().chamado(QStringLiteral("QRLabel1"));
    cabecalho.campo(16, 1.5, 15, 5, QStringLiteral("cod_grupo")).comQuebra().chamado(QStringLiteral("QRDBText1"));
    cabecalho.texto(35, 1.5, 14, 5, QStringLiteral("Grupo:")).negrito().chamado(QStringLiteral("QRLabel2"));
    cabecalho.campo(50, 1.5, l - 50, 5, QStringLiteral("grupo")).chamado(QStringLiteral("QRDBText2"));
    // Without a detail band the report prints just the group headers, one per group.
    if (!mostraCentros)
        return;
    cabecalho.texto(16, 8.5, 60, 5, QStringLiteral("Centro(s) de custo:")).negrito().chamado(QStringLiteral("QRLabel3"));
    cabecalho.texto(l - 30, 8.5, 30, 5, QStringLiteral("Status")).negrito().chamado(QStringLiteral("QRLabel4"));

    Banda& detalhe = QRMdRel.banda(TipoBanda::Detalhe, 5);
    detalhe.campo(16, 0, 15, 5, QStringLiteral("cod_centro")).aDireita().chamado(QStringLiteral("QRDBText3"));
    detalhe.campo(35, 0, 100, 5, QStringLiteral("centro")).chamado(QStringLiteral("QRDBText4"));
    detalhe.campo(l - 30, 0, 30, 5, QStringLiteral("Ativo")).chamado(QStringLiteral("QRDBText5"));
}

#include "moc_RelGrupoCentro.cpp"
