#include "reports/sales/abc/VendasAbc.h"

#include "domain/documentos/CondicoesLeitura.h"
#include "platform/report/Mascara.h"
#include "reports/sales/HoraFiltro.h"

#include <QDateTime>
#include <QVariant>

namespace zv::relvendas {

ClasseAbc classeAbc(qint64 acumuladoCentesimos)
{
    if (acumuladoCentesimos <= 5000)
        return ClasseAbc::A;
    if (acumuladoCentesimos <= 8000)
        return ClasseAbc::B;
    return ClasseAbc::C;
}

QColor corClasseAbc(ClasseAbc c)
{
    switch (c) {
    case ClasseAbc::A: return QColor(0, 0, 128);
    case ClasseAbc::B: return QColor(0, 128, 0);
    case ClasseAbc::C: break;
    }
    return QColor(Qt::black);
}

qint64 CurvaAcumulada::participacao(zv::Currency valor, zv::Currency total)
{
    if (total.bruto() <= 0)
        return 0;
    // The share as printed with "0.00": valor × 100 / total, halves away from zero, computed on
    // the exact four-decimal amounts.
    const __int128 num = __int128(valor.bruto()) * 10000; // hundredths of a per cent
    const __int128 den = total.bruto();
    __int128 q = num / den;
    const __int128 r = num % den;
    if (r != 0 && (r < 0 ? -r : r) * 2 >= den)
        q += (num < 0) ? -1 : 1;
    return qint64(q);
}

QString CurvaAcumulada::formataCentesimos(qint64 c)
{
    return zv::Currency::deBruto(c * 100).formata(2, false);
}

PassoCurva CurvaAcumulada::proxima(zv::Currency valor)
{
    PassoCurva p;
    p.participacao = participacao(valor, m_total);
    m_acumulado += p.participacao;
    m_valor = m_valor + valor;
    p.acumulado = m_acumulado;
    p.valorAcumulado = m_valor;
    p.classe = classeAbc(m_acumulado);
    return p;
}

zv::rel::Dados dadosDaCurva(const zv::rel::Dados& linhas, const QString& colunaValor, const QString& colunaCodigo,
                            zv::Currency total, ResumoCurva* resumo)
{
    QStringList colunas = linhas.colunas();
    colunas << QStringLiteral("Posicao") << QStringLiteral("Perc") << QStringLiteral("VlAcumulado")
            << QStringLiteral("PercAcumulado") << QStringLiteral("Classe");
    zv::rel::Dados d(colunas);
    CurvaAcumulada curva(total);
    for (int i = 0; i < linhas.quantidade(); ++i) {
        QVariantList l;
        for (int c = 0; c < linhas.colunas().size(); ++c)
            l << linhas.valor(i, c);
        // The value as its line prints it (to the cent), as the screens' total adds it: the shares
        // and the running value follow what is printed, and the last running value is the total.
        const zv::Currency valor = zv::rel::valorImpresso(linhas.valor(i, colunaValor)).value_or(zv::Currency());
        const PassoCurva p = curva.proxima(valor);
        const int classe = int(p.classe);
        l << i + 1 << CurvaAcumulada::formataCentesimos(p.participacao) << p.valorAcumulado.formata(2)
          << CurvaAcumulada::formataCentesimos(p.acumulado) << classe;
        d.acrescenta(l);
        if (resumo) {
            resumo->valores[classe] = resumo->valores[classe] + valor;
            resumo->codigos[classe] << linhas.valor(i, colunaCodigo).toInt();
        }
    }
    return d;
}

zv::Currency QuadroEstoqueAbc::foraDasClasses() const
{
    const zv::Currency d = estoqueTotal - estoqueAbc();
    return d.bruto() < 0 ? -d : d;
}

QString QuadroEstoqueAbc::participacao(int c) const
{
    return CurvaAcumulada::formataCentesimos(CurvaAcumulada::participacao(estoque[c], vendaTotal())) + QStringLiteral(" %");
}

bool QuadroEstoqueAbc::abaixoDaReferencia(int c) const
{
    return CurvaAcumulada::participacao(estoque[c], vendaTotal()) < qint64(Referencia[c]) * 100;
}

TotalAbc leTotalAbc(const ConsultaPreparada& c, const QSqlDatabase& db)
{
    TotalAbc t;
    auto q = c.cria(db);
    q->executa();
    if (q->proxima()) {
        t.total = zv::Currency::deVariant(q->valor(QStringLiteral("Total")));
        t.qtd = q->valor(QStringLiteral("Qtd")).toDouble();
    }
    return t;
}

TotalAbc totalDasLinhas(const zv::rel::Dados& linhas, const QString& colunaValor, const QString& colunaQtd)
{
    // The amounts as their lines print them (to the cent): the total is the sum of the lines.
    const int valor = linhas.coluna(colunaValor), qtd = linhas.coluna(colunaQtd);
    zv::Currency soma;
    double quantidade = 0;
    for (int i = 0; i < linhas.quantidade(); ++i) {
        soma += zv::rel::valorImpresso(linhas.valor(i, valor)).value_or(zv::Currency());
        quantidade += linhas.valor(i, qtd).toDouble();
    }
    TotalAbc t;
    t.total = soma;
    t.qtd = quantidade;
    return t;
}

void condicaoIgual(ConsultaPreparada& c, QString& sql, const QString& coluna, const QString& nome, const QVariant& valor)
{
    sql += QStringLiteral(" AND %1 = :%2").arg(coluna, nome);
    c.param(nome, valor);
}

QString juncaoItens()
{
    return QStringLiteral(" FROM Lancto L INNER JOIN IteLcto I ON I.dsLancamento = L.dsLancamento AND I.cdPessoa = L.cdPessoa"
                          " AND I.dsStatus = L.dsStatus");
}

QString condicaoVendaViva(bool semFinanceiro)
{
    // A sale: an invoice, order or NF-e from an NFC-e, live or marked "G"; only its live items.
    using namespace zv::dominio;
    return QStringLiteral(" AND ") + sqlLinhaVenda() + QStringLiteral(" AND ") + sqlDocumentoVivo(DocumentoVivo::VivoVazioOuNotaFiscal)
           + QStringLiteral(" AND ") + sqlItemVivo(ItemVivo::VivoVazio)
           + (semFinanceiro ? QStringLiteral(" AND L.nrParcelas > -1") : QStringLiteral(" AND L.nrParcelas > 0"));
}

QString condicaoDevolucaoViva()
{
    // The returns keep the expression form: with the plain tests PostgreSQL estimates the live
    // returns of a window far higher and, when most products share one supplier, walks every item
    // from the products' side (seconds instead of milliseconds at a million lines).
    using namespace zv::dominio;
    return QStringLiteral(" AND ") + sqlLinhaDevolucao()
           + QStringLiteral(" AND COALESCE(L.dsCancelado, '') = '' AND L.AIDF = '0.00' AND COALESCE(I.dsCancelado, '') = ''");
}

QString condicaoPeriodo(ConsultaPreparada& c, const QDate& inicio, const QDate& fim, bool horario, const QString& h1,
                        const QString& h2)
{
    if (horario) {
        c.param(QStringLiteral("DT_INICIAL"), momentoFiltro(inicio, h1, "inicial", 0));
        c.param(QStringLiteral("DT_FINAL"), momentoFiltro(fim, h2, "final", 59));
        return QStringLiteral(" AND L.dtDataHora >= :DT_INICIAL AND L.dtDataHora <= :DT_FINAL");
    }
    // Whole days: up to the day after the end (a date stored with its time still counts on its day).
    c.param(QStringLiteral("DT_INICIAL"), inicio);
    c.param(QStringLiteral("DT_FINAL"), fim.addDays(1));
    return QStringLiteral(" AND L.dtEmissao >= :DT_INICIAL AND L.dtEmissao < :DT_FINAL");
}

namespace {

// The conditions of the mode's codes on the product P and launch L (sales and returns alike).
QString condicoesCodigos(ConsultaPreparada& c, const FiltroCurvaAbc& f)
{
    QString w;
    const auto cond = [&](const char* coluna, const char* nome, int valor) {
        condicaoIgual(c, w, QString::fromLatin1(coluna), QString::fromLatin1(nome), valor);
    };
    switch (f.modo) {
    case 1: cond("P.cdGrupo", "Grupo", f.codigo); break;
    case 2: cond("P.cdPessoa_1", "Fabricante", f.codigo); break;
    case 3:
    case 4: cond("L.cdPessoa", "CLIENTE", f.codigo); break;
    case 5: cond("P.cdSubGrupo", "SubGrupo", f.codigo); break;
    case 6: cond("P.cdPessoa", "Fornecedor", f.codigo); break;
    case 7:
    case 8:
        // In the three-combo modes a code of 0 ("<<TODOS>>") restricts nothing.
        if (f.fornecedor > 0)
            cond(f.modo == 7 ? "P.cdPessoa" : "P.cdPessoa_1", "FORNECEDOR", f.fornecedor);
        if (f.vendedor > 0)
            cond("L.cdComissao", "VENDEDOR", f.vendedor);
        if (f.codigo > 0)
            cond("L.cdPessoa", "CLIENTE", f.codigo);
        break;
    case 9:
        if (f.codigo > 0)
            cond("P.cdPessoa_1", "FABRICANTE", f.codigo);
        if (f.fornecedor > 0)
            cond("P.cdGrupo", "GRUPO", f.fornecedor);
        if (f.vendedor > 0)
            cond("P.cdSubGrupo", "SUBGRUPO", f.vendedor);
        break;
    default: break;
    }
    return w;
}

// Joins and conditions of the product and the person of a sale line for the filter mode (the
// sales total and the product lines use the same text, so the lines cover exactly the total).
QString filtroVendas(ConsultaPreparada& c, const FiltroCurvaAbc& f)
{
    QString j = QStringLiteral(" INNER JOIN Produto P ON P.cdProduto = I.cdProduto");
    if (f.modo == 1)
        j += QStringLiteral(" INNER JOIN Grupo G ON G.cdGrupo = P.cdGrupo");
    else if (f.modo == 5)
        j += QStringLiteral(" INNER JOIN SubGrupo S ON S.cdSubGrupo = P.cdSubGrupo");
    else // only sales to registered customers of products with a group count here
        j += QStringLiteral(" INNER JOIN Grupo G ON G.cdGrupo = P.cdGrupo INNER JOIN Cliente W ON W.cdPessoa = L.cdPessoa");
    QString w = condicoesCodigos(c, f);
    if (f.semServicos)
        w += QStringLiteral(" AND COALESCE(P.dsTIPO_ITEM, '') <> '09'");
    return j + QStringLiteral(" WHERE 1 = 1") + condicaoVendaViva(f.semFinanceiro)
           + condicaoPeriodo(c, f.inicio, f.fim, f.horario, f.horaInicial, f.horaFinal) + w;
}

} // namespace

ConsultaPreparada consultaTotalCurvaAbc(const FiltroCurvaAbc& f)
{
    ConsultaPreparada c;
    const QString resto = filtroVendas(c, f);
    c << QStringLiteral("SELECT SUM(GET_TOTAL_VENDAS_LUCRATIVIDADE(I.dsLancamento, I.dsStatus, I.nrQtd, I.vlUnitario)) AS Total,"
                        " SUM(I.nrQtd) AS Qtd")
            + juncaoItens() + resto;
    return c;
}

ConsultaPreparada SP_CURVA_ABC(const FiltroCurvaAbc& f)
{
    ConsultaPreparada c;
    const QString resto = filtroVendas(c, f);
    c << QStringLiteral("SELECT P.cdProduto AS codigo, P.nmProduto AS nmproduto, P.dsReferencia AS dsReferencia,"
                        " CASE WHEN EXISTS (SELECT 1 FROM ProdutoSimilar X WHERE X.cdproduto = P.cdProduto) THEN '#' ELSE '' END"
                        " AS similar,"
                        " SUM(GET_TOTAL_VENDAS_LUCRATIVIDADE(I.dsLancamento, I.dsStatus, I.nrQtd, I.vlUnitario)) AS valor,"
                        " SUM(I.nrQtd) AS qtd, P.nrMarkup_V AS nrMarkup_v, P.nrQtdreal AS nrQtdReal")
            + juncaoItens() + resto
            + QStringLiteral(" GROUP BY P.cdProduto, P.nmProduto, P.dsReferencia, P.nrMarkup_V, P.nrQtdreal"
                             " ORDER BY valor DESC NULLS LAST, P.cdProduto");
    return c;
}

ConsultaPreparada consultaDevolucoesCurvaAbc(const FiltroCurvaAbc& f)
{
    // The window's return lines first, kept apart (MATERIALIZED) from the product and person joins:
    // the planners cannot tell that most products share one supplier, and joined freely PostgreSQL
    // walks every item of the history from the products' side (seconds instead of milliseconds).
    // Outside, the lines stand under the launch's alias L, so the mode conditions read as on the
    // launch.
    ConsultaPreparada c;
    QString j = QStringLiteral(" INNER JOIN Produto P ON P.cdProduto = L.cdProduto");
    switch (f.modo) {
    case 0: j += QStringLiteral(" INNER JOIN Pessoa S ON S.cdPessoa = P.cdPessoa AND S.Ser = 'F'"); break;
    case 1:
    case 5: break;
    case 3:
    case 4:
        j += QStringLiteral(" INNER JOIN Cliente C ON C.cdPessoa = L.cdPessoa INNER JOIN TpCliente T ON T.cdCodigo = C.cdCodigo");
        break;
    default: j += QStringLiteral(" INNER JOIN Pessoa S ON S.cdPessoa = P.cdPessoa_1 AND S.Ser = 'F'"); break;
    }
    // The same window as the sales, so the difference compares like with like.
    const QString janela = QStringLiteral("WITH DEVOLVIDOS AS MATERIALIZED (SELECT I.dsLancamento, I.dsStatus, I.nrQtd, I.vlUnitario,"
                                          " I.cdProduto, L.cdPessoa, L.cdComissao")
                           + juncaoItens() + QStringLiteral(" WHERE 1 = 1") + condicaoDevolucaoViva()
                           + condicaoPeriodo(c, f.inicio, f.fim, f.horario, f.horaInicial, f.horaFinal) + QStringLiteral(") ");
    const QString w = condicoesCodigos(c, f);
    c << janela
            + QStringLiteral("SELECT SUM(GET_TOTAL_VENDAS_LUCRATIVIDADE(L.dsLancamento, L.dsStatus, L.nrQtd, L.vlUnitario)) AS Total,"
                             " SUM(L.nrQtd) AS Qtd FROM DEVOLVIDOS L")
            + j + QStringLiteral(" WHERE 1 = 1") + w;
    return c;
}

ConsultaPreparada consultaEstoqueCurvaAbc(const QList<int>& produtos, bool todos)
{
    ConsultaPreparada c;
    QString sql = QStringLiteral("SELECT SUM(P.nrQtdreal * P.vlPreco) AS VALOR FROM Produto P"
                                 " WHERE P.nrQtdreal > 0 AND P.dsAtivo = 'S'");
    if (!todos) {
        QList<QVariant> v;
        for (int p : produtos)
            v << p;
        sql += QStringLiteral(" AND P.cdProduto IN (") + (v.isEmpty() ? QStringLiteral("NULL") : c.lista(QStringLiteral("prod"), v))
               + QStringLiteral(")");
    }
    c << sql;
    return c;
}

} // namespace zv::relvendas
