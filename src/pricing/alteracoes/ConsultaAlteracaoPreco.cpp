/*
 * Builds the SQL, parameters and wording of one price-change report from a filter, without running
 * it; only the employee list is read from the database here. sql() gives the common SELECT, and
 * relatorioAlteracaoPreco() appends WHERE, the AND conditions and ORDER BY in that order, as SQL
 * needs. Choices 0 to 2 look at one kind of price, higher ones combine two or three. Placeholder
 * names in the text and the names passed to param() have to agree.
 */
#include "pricing/alteracoes/ConsultaAlteracaoPreco.h"

#include "platform/db/Consulta.h"

namespace zv::precos {
namespace {

// These strings are pasted into SQL as parts of identifiers, so sufixo must match the column
// endings of AlteracaoPreco and alias the join names written in sql(). nomeAlto is used only in
// titles.
struct Tipo {
    const char* sufixo;    // column suffix: Compra, Varejo, Atacado
    const char* alias;     // employee join: PEC, PEV, PEA
    const char* nomeAlto;  // COMPRA, VAREJO, ATACADO
};
const Tipo Compra{"Compra", "PEC", "COMPRA"};
const Tipo Atacado{"Atacado", "PEA", "ATACADO"};
const Tipo Varejo{"Varejo", "PEV", "VAREJO"};

// The arguments are the join words for purchase, retail and wholesale, which is not the order of
// the choices (purchase, wholesale, retail). INNER drops history rows without a matching employee
// for that kind; LEFT keeps them with a null name.
QString sql(const QString& compra, const QString& varejo, const QString& atacado)
{
    return QStringLiteral(
               "SELECT AP.cdProduto AS codigo, P.nmProduto AS descricao, P.dsUnidade AS unidade, P.dsReferencia AS referencia, "
               "AP.vlPrecoCompraAntigo AS vlAntigoC, AP.vlPrecoCompraNovo AS vlNovoC, AP.dtAlteracaoCompra AS dataC, "
               "PEC.nmPessoa AS funcionarioC, AP.vlPrecoVarejoAntigo AS vlAntigoV, AP.vlPrecoVarejoNovo AS vlNovoV, "
               "AP.dtAlteracaoVarejo AS dataV, PEV.nmPessoa AS funcionarioV, AP.vlPrecoAtacadoAntigo AS vlAntigoA, "
               "AP.vlPrecoAtacadoNovo AS vlNovoA, AP.dtAlteracaoAtacado AS dataA, PEA.nmPessoa AS funcionarioA "
               "FROM AlteracaoPreco AP %1 JOIN Pessoa PEC ON PEC.cdPessoa = AP.cdPessoaCompra "
               "INNER JOIN Produto P ON P.cdProduto = AP.cdProduto INNER JOIN Grupo G ON G.cdGrupo = P.cdGrupo "
               "%2 JOIN Pessoa PEV ON PEV.cdPessoa = AP.cdPessoaVarejo %3 JOIN Pessoa PEA ON PEA.cdPessoa = AP.cdPessoaAtacado")
        .arg(compra, varejo, atacado);
}

// The date window of one kind, both days included (a date stored with a time still counts).
QString janela(const Tipo& t, int n)
{
    // Each window in a query needs its own pair of placeholders: Varejo with 3 gives
    // AP.dtAlteracaoVarejo >= :DATA3 AND AP.dtAlteracaoVarejo < :DATA4.
    return QStringLiteral("(AP.dtAlteracao%1 >= :DATA%2 AND AP.dtAlteracao%1 < :DATA%3)")
        .arg(QLatin1String(t.sufixo))
        .arg(n)
        .arg(n + 1);
}

QString comparacao(const Tipo& t, bool aumento)
{
    // A rise is old < new and a fall is old > new, so an unchanged price matches neither, nor does
    // a null one.
    return QStringLiteral("(AP.vlPreco%1Antigo %2 AP.vlPreco%1Novo)").arg(QLatin1String(t.sufixo), aumento ? QStringLiteral("<") : QStringLiteral(">"));
}

} // namespace

QList<FuncionarioAlteracao> funcionariosAtivos(const QSqlDatabase& db)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT cdPessoa, nmPessoa FROM Pessoa WHERE Ser = 'U' AND dsAtivo = 'S' ORDER BY zv_ordem(nmPessoa), cdPessoa"));
    q.executa();
    QList<FuncionarioAlteracao> r;
    // Columns are read by position, so code and name must stay first and second in the SELECT.
    while (q.proxima())
        r.append({q.valor(0).toInt(), q.valor(1).toString().toUpper()});
    return r;
}

RelatorioAlteracaoPreco relatorioAlteracaoPreco(const FiltroAlteracaoPreco& f)
{
    RelatorioAlteracaoPreco r;
    ConsultaPreparada& c = r.consulta;
    // The upper limit is exclusive: a period ending on the 31st is bound as the 1st, so a change
    // at 18:00 on the 31st is still inside.
    const QDate depois = f.fim.addDays(1);
    const QString inner = QStringLiteral("INNER"), left = QStringLiteral("LEFT");
    const QString lado = f.aumento ? QStringLiteral("AUMENTO") : QStringLiteral("BAIXA");

    if (f.escolha <= 2) {
        const Tipo& t = f.escolha == 0 ? Compra : f.escolha == 1 ? Atacado : Varejo;
        // Only the chosen kind's employee is required: choice 1 gives LEFT, LEFT, INNER, so a
        // wholesale change needs no purchase or retail employee.
        c << sql(f.escolha == 0 ? inner : left, f.escolha == 2 ? inner : left, f.escolha == 1 ? inner : left);
        c << QStringLiteral("WHERE ") + janela(t, 1);
        c << QStringLiteral("AND ") + comparacao(t, f.aumento);
        c.param(QStringLiteral("DATA1"), f.inicio).param(QStringLiteral("DATA2"), depois);
        if (f.cdPessoa > 0) {
            c << QStringLiteral("AND AP.cdPessoa%1 = :PESSOA").arg(QLatin1String(t.sufixo));
            c.param(QStringLiteral("PESSOA"), f.cdPessoa);
        }
        r.titulo = QStringLiteral("Produtos que sofreram %1 no preço de %2 entre ").arg(lado, QLatin1String(t.nomeAlto));
        r.compra = f.escolha == 0;
        r.atacado = f.escolha == 1;
        r.varejo = f.escolha == 2;
    } else {
        // Choice 3 is two kinds with OR, 4 three with OR, 5 two with AND, 6 three with AND.
        const bool tres = f.escolha == 4 || f.escolha == 6;
        const bool ou = f.escolha == 3 || f.escolha == 4;
        const QString juncao = ou ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
        c << sql(left, left, left);
        QStringList janelas{janela(Atacado, 1), janela(Varejo, 3)};
        QStringList comparacoes{comparacao(Atacado, f.aumento), comparacao(Varejo, f.aumento)};
        if (tres) {
            janelas << janela(Compra, 5);
            comparacoes << comparacao(Compra, f.aumento);
        }
        // The windows are joined by OR for every combined choice; only the price comparisons
        // follow `ou`. With choice 5 one date inside the period is enough, while both prices must
        // have moved the same way. The outer brackets keep the ORs apart from the conditions added
        // after them.
        c << QStringLiteral("WHERE (") + janelas.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        c << QStringLiteral("AND (") + comparacoes.join(juncao) + QLatin1Char(')');
        for (int n : {1, 3, 5}) {
            c.param(QStringLiteral("DATA%1").arg(n), f.inicio);
            c.param(QStringLiteral("DATA%1").arg(n + 1), depois);
        }
        if (f.cdPessoa > 0) {
            c << (tres ? QStringLiteral("AND (AP.cdPessoaAtacado = :PESSOAA OR AP.cdPessoaVarejo = :PESSOAV OR AP.cdPessoaCompra = :PESSOAC)")
                       : QStringLiteral("AND (AP.cdPessoaAtacado = :PESSOAA OR AP.cdPessoaVarejo = :PESSOAV)"));
            c.param(QStringLiteral("PESSOAA"), f.cdPessoa).param(QStringLiteral("PESSOAV"), f.cdPessoa).param(QStringLiteral("PESSOAC"), f.cdPessoa);
        }
        r.titulo = ou ? (f.aumento ? QStringLiteral("AUMENTO no preço de ATACADO OU VAREJO entre ")
                                   : QStringLiteral("BAIXA no preço de ATACADO ou VAREJO entre "))
                      : QStringLiteral("%1 no preço de ATACADO E VAREJO entre ").arg(lado);
        r.varejo = r.atacado = true;
        r.compra = tres;
    }
    // What the screen says when nothing changed, by choice: a rise, then a fall.
    static const char* const semLinhas[7][2] = {
        {"Não houve aumento nos preços de compra no período selecionado", "Não houve baixa nos preços de compra no período selecionado"},
        {"Não houve aumento nos preços de atacado no período selecionado", "Não houve baixa nos preços de atacado no período selecionado"},
        {"Não houve aumento nos preços de varejo no período selecionado",
         "Não houve diminuição nos preços de varejo no período selecionado"},
        {"Não houve aumento nos preços de ATACADO OU VAREJO no período selecionado",
         "Não houve baixa nos preços de ATACADO OU VAREJO no período selecionado"},
        {"Não houve aumento nos preços de ATACADO OU VAREJO OU COMPRA no período selecionado",
         "Não houve baixa nos preços de ATACADO OU VAREJO OU COMPRA no período selecionado"},
        {"Não houve aumento nos preços de ATACADO E VAREJO no período selecionado",
         "Não houve baixa nos preços de ATACADO E VAREJO no período selecionado"},
        {"Não houve produto com aumento nos preços de ATACADO E VAREJO E COMPRA no período selecionado",
         "Não houve produto com baixa nos preços de ATACADO E VAREJO E COMPRA no período selecionado"}};
    // qBound keeps the row index within the table; choice 3 with a fall reads semLinhas[3][1].
    r.semLinhas = QString::fromUtf8(semLinhas[qBound(0, f.escolha, 6)][f.aumento ? 0 : 1]);
    if (f.cdGrupo > 0) {
        c << QStringLiteral("AND P.cdGrupo = :cdGrupo");
        c.param(QStringLiteral("cdGrupo"), f.cdGrupo);
    }
    if (f.escolha <= 2) {
        // In group order a single kind has one employee to sort by: choice 1 sorts by
        // PEA.nmPessoa, then PEA.cdPessoa. Combined choices can have several employees in a row,
        // so they go from group straight to product.
        const QString alias = QLatin1String(f.escolha == 0 ? Compra.alias : f.escolha == 1 ? Atacado.alias : Varejo.alias);
        // Names by their key, ties by the product's code (one row per product).
        c << (f.ordem == 0   ? QStringLiteral("ORDER BY AP.cdProduto")
              : f.ordem == 1 ? QStringLiteral("ORDER BY zv_ordem(P.nmProduto), AP.cdProduto")
                             : QStringLiteral("ORDER BY zv_ordem(G.nmGrupo), G.cdGrupo, zv_ordem(%1.nmPessoa), %1.cdPessoa, "
                                              "zv_ordem(P.nmProduto), AP.cdProduto").arg(alias));
    } else {
        c << (f.ordem == 0 ? QStringLiteral("ORDER BY AP.cdProduto")
              : f.ordem == 1 ? QStringLiteral("ORDER BY zv_ordem(P.nmProduto), AP.cdProduto")
                             : QStringLiteral("ORDER BY zv_ordem(G.nmGrupo), G.cdGrupo, zv_ordem(P.nmProduto), AP.cdProduto"));
    }
    return r;
}

} // namespace zv::precos
