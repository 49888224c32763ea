/*
 * Lists the product groups, joined to their subgroups, under the same filter as the registry's
 * list. The constructor runs the query, notes whether it returned a row and lays out a header per
 * group with detail lines for subgroups. Whether subgroups appear is decided at print time from
 * m_subgrupos, so defineSubgrupos must be called after construction and before printing.
 */
#include "people/parametros/RelGrupo.h"
#include "people/parametros/CadastroParametro.h"

using namespace zv::rel;

// Each branch ends inside an ORDER BY list, which lets the constructor append ", S.cdSubGrupo".
// With filter 1 and "G." the result ends in "ORDER BY G.cdGrupo, S.cdSubGrupo"; text added after
// the list here would break that.
QString TRelgrupo::clausulaFiltro(int filtro, const QString& p)
{
    switch (filtro) {
    case 1:
        // The code is matched as text, so a pattern such as "1%" finds 1, 10 and 12, while the
        // order remains that of the column itself.
        return QStringLiteral("WHERE CAST(%1cdGrupo AS VARCHAR(10)) LIKE :parametro ORDER BY %1cdGrupo").arg(p);
    case 2:
        // The code follows the name in the order so that the rows of two groups with the same name
        // do not mix; the report starts a header by Codigo and needs each group's rows together.
        return QStringLiteral("WHERE %2 ORDER BY zv_ordem(%1nmGrupo), %1cdGrupo")
            .arg(p, zv::cadastros::filtroLista(p + QStringLiteral("nmGrupo"), QStringLiteral("parametro")));
    default:
        return QStringLiteral("ORDER BY zv_ordem(%1nmGrupo), %1cdGrupo").arg(p);
    }
}

TRelgrupo::TRelgrupo(int filtro, const QString& parametro, QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("Relgrupo"));
    setWindowTitle(QStringLiteral("Relatório de grupo dos produtos"));
    QRMdRel.titulo = QStringLiteral("Relatório de grupo dos produtos");
    QRLblTitulo->texto = QStringLiteral("Relatório de grupo dos produtos");
    ADOQryRelDados.prepara(QStringLiteral("SELECT G.cdGrupo AS Codigo, G.nmGrupo AS Grupo, G.vlComissao AS Comissao, G.vlComissao1 AS Prazo, "
                                          "G.dsLote, G.vlComissao2 AS Cartao, S.cdSubGrupo AS cod_subgrupo, S.nmSubGrupo AS subgrupo "
                                          "FROM Grupo G LEFT JOIN SubGrupo S ON G.cdGrupo = S.cdGrupo ")
                           + clausulaFiltro(filtro, QStringLiteral("G.")) + QStringLiteral(", S.cdSubGrupo"));
    // Only these two filters put :parametro in the SQL, so the condition must match the cases of
    // clausulaFiltro.
    if (filtro == 1 || filtro == 2)
        ADOQryRelDados.param(QStringLiteral("parametro"), zv::cadastros::textoFiltro(parametro));
    ADOQryRelDados.executa();
    // The layout reads the rows from the one already fetched here.
    m_vazio = !ADOQryRelDados.query().next();

    Banda& colunas = QRMdRel.banda(TipoBanda::CabecalhoColunas, 11);
    colunas.texto(0, 5, 20, 5, QStringLiteral("Código")).negrito().chamado(QStringLiteral("QRLblCodigo"));
    colunas.texto(22, 5, 70, 5, QStringLiteral("Descrição")).negrito().chamado(QStringLiteral("QRLblDescricao"));
    colunas.texto(100, 0, 75, 5, QStringLiteral("Comissao %")).negrito().centralizado().chamado(QStringLiteral("QRLblComissao"));
    colunas.texto(100, 5, 24, 5, QStringLiteral("A vista")).negrito().aDireita().chamado(QStringLiteral("QRLblAVista"));
    colunas.texto(125, 5, 24, 5, QStringLiteral("Parcelado")).negrito().aDireita().chamado(QStringLiteral("QRLblParcelado"));
    colunas.texto(150, 5, 24, 5, QStringLiteral("Cartão")).negrito().aDireita().chamado(QStringLiteral("QRLblCartao"));
    colunas.linha(0, 10.5, QRMdRel.larguraUtil(), 10.5);

    // One header per group: two groups of one name are two groups, each with its code and rates.
    Grupo& grupo = QRMdRel.grupo(QStringLiteral("Codigo"));
    Banda& cab = grupo.cabecalho(11);
    // The join repeats the group's columns on every subgroup row, so they are printed in this
    // header and the detail band carries only the subgroup.
    cab.campo(0, 1, 20, 5, QStringLiteral("Codigo")).chamado(QStringLiteral("QRDBCodigo"));
    cab.campo(22, 1, 75, 5, QStringLiteral("Grupo")).negrito().chamado(QStringLiteral("QRDBGrupo"));
    cab.campo(100, 1, 24, 5, QStringLiteral("Comissao")).comMascara(QStringLiteral("0.00")).aDireita().chamado(QStringLiteral("QRDBComissao"));
    cab.campo(125, 1, 24, 5, QStringLiteral("Prazo")).comMascara(QStringLiteral("0.00")).aDireita().chamado(QStringLiteral("QRDBPrazo"));
    cab.campo(150, 1, 24, 5, QStringLiteral("Cartao")).comMascara(QStringLiteral("0.00")).aDireita().chamado(QStringLiteral("QRDBCartao"));
    cab.texto(22, 6, 40, 5, QStringLiteral("Subgrupos:")).chamado(QStringLiteral("QRLblSubgrupos"));

    Banda& det = QRMdRel.banda(TipoBanda::Detalhe, 5);
    det.campo(30, 0, 20, 5, QStringLiteral("cod_subgrupo")).chamado(QStringLiteral("QRDBCodSubgrupo"));
    det.campo(52, 0, 80, 5, QStringLiteral("subgrupo")).chamado(QStringLiteral("QRDBSubgrupo"));
    // A group without subgroups has one row with none: no line for it.
    det.antesDeImprimir = [this](Banda&, const Registro& r) { return m_subgrupos && !r.valor(QStringLiteral("cod_subgrupo")).isNull(); };
}

void TRelgrupo::QRMdRelBeforePrint()
{
    // The label is created in the constructor, before the caller can ask for subgroups, so its
    // visibility is settled here, just before printing.
    if (Elemento* rotulo = QRMdRel.elemento(QStringLiteral("QRLblSubgrupos")))
        rotulo->visivel = m_subgrupos;
}

#include "moc_RelGrupo.cpp"
