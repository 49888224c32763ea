/*
 * Lists the rows of one small registry, or the other party of an outgoing-goods document, in a
 * modal dialog and hands back the row picked. The text tipo decides everything: tipoDe turns it
 * into caption, statement, columns and titles, and is asked again by the constructor,
 * MontaConsulta and titulos. MontaConsulta adds the filter and the order to the statement,
 * ajustaColunas sets the widths after each model reset, and Escolhe stores the current row.
 * ConsultaDados opens the dialog and copies the choice when it finishes.
 */
#include "products/consulta/ConsultaDados.h"

#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"

#include <QHeaderView>
#include <QSqlQueryModel>
#include <QTableView>

namespace zv::cadprodutos {

namespace {

// What one kind lists: caption, second filter entry, statement, code and name columns, titles.
struct Tipo {
    QString titulo;
    QString entradaNome;
    // Ends inside a WHERE that already has a condition, so MontaConsulta can append "AND ..."
    // without knowing the kind.
    QString sql;
    // The table's own column, with its alias where the statement has one: a WHERE cannot use the
    // output name Codigo.
    QString campoCodigo;
    QString campoNome;
    QStringList titulos;
};

const QString PrefixoSaidas = QStringLiteral("Saidas|");

// Throws on an unknown kind. The constructor reaches it through opcoes before the base is built,
// so a wrong kind fails before any window exists.
Tipo tipoDe(const QString& tipo)
{
    const QStringList codigoNome{QStringLiteral("Código"), QStringLiteral("Nome")};
    if (tipo == QLatin1String("Fornecedor"))
        return {QStringLiteral("Pesquisar Fornecedores"), QStringLiteral("Nome"),
                QStringLiteral("SELECT cdPessoa AS Codigo, nmPessoa AS Nome FROM Pessoa WHERE Ser = 'F' "),
                QStringLiteral("cdPessoa"), QStringLiteral("nmPessoa"), codigoNome};
    if (tipo == QLatin1String("Fabricante"))
        return {QStringLiteral("Pesquisar Fabricantes"), QStringLiteral("Nome"),
                QStringLiteral("SELECT P.cdPessoa AS Codigo, P.nmPessoa AS Nome FROM Pessoa P "
                               "INNER JOIN Fornecedor F ON P.cdPessoa = F.cdPessoa WHERE P.Ser = 'F' AND F.dsFlag = 'S' "),
                QStringLiteral("P.cdPessoa"), QStringLiteral("P.nmPessoa"), codigoNome};
    if (tipo == QLatin1String("Produto"))
        return {QStringLiteral("Pesquisar Produto"), QStringLiteral("Descrição"),
                QStringLiteral("SELECT P.cdProduto AS Codigo, P.nmProduto AS Descricao, P.dsUnidade AS Unidade "
                               "FROM Produto P WHERE P.dsAtivo = 'S' "),
                QStringLiteral("P.cdProduto"), QStringLiteral("P.nmProduto"),
                {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Unidade")}};
    // "WHERE 1 = 1" keeps every group and only gives the appended "AND" something to follow.
    if (tipo == QLatin1String("Grupo"))
        return {QStringLiteral("Pesquisar Grupo dos Produtos"), QStringLiteral("Grupo"),
                QStringLiteral("SELECT G.cdGrupo AS Codigo, G.nmGrupo AS Grupo FROM Grupo G WHERE 1 = 1 "),
                QStringLiteral("G.cdGrupo"), QStringLiteral("G.nmGrupo"), {QStringLiteral("Código"), QStringLiteral("Grupo")}};
    // The only kind with a parameter of its own; MontaConsulta must bind :cdGrupo even when the
    // filter is empty.
    if (tipo == QLatin1String("SubGrupo"))
        return {QStringLiteral("Pesquisar Sub Grupo dos Produtos"), QStringLiteral("Sub Grupo"),
                QStringLiteral("SELECT cdSubGrupo AS Codigo, nmSubGrupo AS SubGrupo FROM SubGrupo WHERE cdGrupo = :cdGrupo "),
                QStringLiteral("cdSubGrupo"), QStringLiteral("nmSubGrupo"),
                {QStringLiteral("Código"), QStringLiteral("SubGrupo")}};
    const int n = TFormConsultaDados::operacaoSaidas(tipo);
    if (n < 0)
        throw zv::Erro(QStringLiteral("Tipo de pesquisa desconhecido: %1").arg(tipo));
    QString sql;
    QStringList titulos = codigoNome;
    switch (n) {
    case 3: // customers and suppliers, active or not
        sql = QStringLiteral("SELECT P.cdPessoa AS Codigo, P.nmPessoa AS Nome, C.cdPessoa_1, C.cdCodigo FROM Pessoa P "
                             "LEFT JOIN Cliente C ON (P.cdPessoa = C.cdPessoa) "
                             "LEFT JOIN Fornecedor F ON (P.cdPessoa = F.cdPessoa) WHERE P.Ser IN ('C', 'F') ");
        // Titles go with the SELECT by position, so the two extra columns need two extra titles.
        titulos << QStringLiteral("cdPessoa_1") << QStringLiteral("cdCodigo");
        break;
    case 6: // transfer: the active persons of kind "I"
        sql = QStringLiteral("SELECT P.cdPessoa AS Codigo, P.nmPessoa AS Nome FROM Pessoa P "
                             "WHERE P.Ser = 'I' AND P.dsAtivo = 'S' ");
        break;
    case 7: // return to a supplier
        sql = QStringLiteral("SELECT P.cdPessoa AS Codigo, P.nmPessoa AS Nome FROM Pessoa P "
                             "WHERE P.Ser = 'F' AND P.dsAtivo = 'S' ");
        break;
    // Takes every other operation too, for example 1, 5 or 8.
    default: // active customers
        sql = QStringLiteral("SELECT P.cdPessoa AS Codigo, P.nmPessoa AS Nome, C.cdPessoa_1, C.cdCodigo FROM Pessoa P "
                             "LEFT JOIN Cliente C ON (P.cdPessoa = C.cdPessoa) WHERE P.Ser IN ('C') AND P.dsAtivo = 'S' ");
        titulos << QStringLiteral("cdPessoa_1") << QStringLiteral("cdCodigo");
        break;
    }
    return {QStringLiteral("Pesquisar"), QStringLiteral("Nome"), sql, QStringLiteral("P.cdPessoa"),
            QStringLiteral("P.nmPessoa"), titulos};
}

TFormBusca::Opcoes opcoes(const QString& tipo)
{
    const Tipo t = tipoDe(tipo);
    TFormBusca::Opcoes o;
    o.titulo = t.titulo;
    o.modos = {QStringLiteral("Código"), t.entradaNome};
    o.modoInicial = 1;
    o.modosCodigo = {0};
    o.tamanhoTexto = 35;
    return o;
}

} // namespace

// "Saidas|6" gives 6. "Saidas|", "Saidas|x" and "Saidas|-2" give -1, as does a text without the
// prefix, and tipoDe then reports the kind as unknown.
int TFormConsultaDados::operacaoSaidas(const QString& tipo)
{
    if (!tipo.startsWith(PrefixoSaidas))
        return -1;
    bool ok = false;
    const int n = tipo.mid(PrefixoSaidas.size()).toInt(&ok);
    return ok && n >= 0 ? n : -1;
}

// The base gets the parameter tipo_ because the member tipo is not yet initialised when the base
// is constructed.
TFormConsultaDados::TFormConsultaDados(const QString& tipo_, QWidget* pai, const QString& cdGrupo_)
    : TFormBusca(pai, opcoes(tipo_))
    , tipo(tipo_)
    , cdGrupo(cdGrupo_)
{
    setObjectName(QStringLiteral("FormConsultaDados"));
    // Stretching is turned off so that the widths given by ajustaColunas hold and the user can
    // still drag them.
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    connect(AdoQryConsulta, &QSqlQueryModel::modelReset, this, [this] { ajustaColunas(); });
}

void TFormConsultaDados::MontaConsulta(zv::db::Consulta& consulta, int modo, const QString& texto, int)
{
    const Tipo t = tipoDe(tipo);
    QString sql = t.sql;
    const bool filtra = !texto.trimmed().isEmpty();
    // Built for every search, but bound below only when its clause is in the statement, so that no
    // value is bound to a parameter the statement does not have.
    const auto nome = zv::db::filtroTexto(t.campoNome, QStringLiteral("nome"), texto, zv::db::Busca::PadraoComecaCom);
    if (filtra && modo == 0)
        sql += QStringLiteral("AND %1 = :codigo ").arg(t.campoCodigo);
    else if (filtra)
        sql += QStringLiteral("AND ") + nome.sql + QLatin1Char(' ');
    // For "SubGrupo" this ends the statement with "ORDER BY zv_ordem(nmSubGrupo), cdSubGrupo"; the
    // code settles the order of equal names.
    sql += QStringLiteral("ORDER BY zv_ordem(%1), %2").arg(t.campoNome, t.campoCodigo);
    consulta.prepara(sql);
    // A group text that is not a number becomes 0.
    if (tipo == QLatin1String("SubGrupo"))
        consulta.param(QStringLiteral("cdGrupo"), cdGrupo.trimmed().toLongLong());
    if (filtra && modo == 0) {
        // Digits only reach the box in this mode; a code too long for a number finds nothing.
        bool ok = false;
        const qlonglong codigo = texto.trimmed().toLongLong(&ok);
        consulta.param(QStringLiteral("codigo"), ok ? codigo : -1);
    } else if (filtra) {
        nome.vincula(consulta);
    }
}

QStringList TFormConsultaDados::titulos() const { return tipoDe(tipo).titulos; }

// Reads by position, so each statement in tipoDe must keep the code first and the name second, and
// "Produto" its unit third.
void TFormConsultaDados::Escolhe(int)
{
    const int linha = DBGrid1->currentIndex().row();
    DadoConsultado d;
    d.codigo = AdoQryConsulta->index(linha, 0).data().toString();
    d.nome = AdoQryConsulta->index(linha, 1).data().toString();
    if (tipo == QLatin1String("Produto"))
        d.unidade = AdoQryConsulta->index(linha, 2).data().toString();
    m_escolhido = d;
}

void TFormConsultaDados::ajustaColunas()
{
    const int n = operacaoSaidas(tipo);
    if (n >= 0) {
        DBGrid1->setColumnWidth(1, 322);
        // Operations 3 and 5 hide cdPessoa_1 and cdCodigo, while 8 shows them. Operations 6 and 7
        // do not select them.
        DBGrid1->setColumnHidden(2, n < 6);
        DBGrid1->setColumnHidden(3, n < 6);
    } else {
        DBGrid1->resizeColumnsToContents();
        // The name column gets at least 380 pixels, more when its contents need it.
        DBGrid1->setColumnWidth(1, qMax(DBGrid1->columnWidth(1), 380));
    }
}

std::optional<DadoConsultado> ConsultaDados(const QString& tipo, QWidget* dono, const QString& cdGrupo)
{
    // With no owner given, the window that janelaDona answers becomes the parent.
    auto* dialogo = new TFormConsultaDados(tipo, dono ? dono : TFormBusca::janelaDona(), cdGrupo);
    std::optional<DadoConsultado> escolhido;
    // The dialog frees itself on closing: take the choice when it finishes.
    QObject::connect(dialogo, &QDialog::finished, dialogo, [&escolhido, dialogo] { escolhido = dialogo->escolhido(); });
    dialogo->executa();
    return escolhido;
}

} // namespace zv::cadprodutos

#include "moc_ConsultaDados.cpp"
