/*
 * Supplies the collection letter with its data and wording: customers with an open installment,
 * their unpaid sale installments in a due window, the total, and the letter text. The rows of
 * parcelasCarta feed totalCarta, whose sum substituiValor writes into the letter line by line
 * through valorCarta. The text comes from the store's configuration, or from a built-in default
 * when that is blank. leTextoCarta returns the copy that gravaTextoCarta needs back on saving.
 */
#include "reports/finance/cobranca/DevedoresCarta.h"

#include "domain/documentos/CondicoesLeitura.h"
#include "domain/documentos/SaldoParcela.h"
#include "frame/session/Configuracao.h"
#include "frame/util/FuncoesNumero.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

#include <QRegularExpression>

namespace zv::relfinanceiro {

// Wider than parcelasCarta: an unpaid installment of any kind and due date puts a customer here,
// so one picked from this list can still have no line in the window.
QList<DevedorCarta> devedoresCarta(const QSqlDatabase& db)
{
    // One branch per document table: a natural person's identity card or a company's name goes
    // into Razao. EXISTS keeps one row per person, however many open installments he has.
    const QString devedor = QStringLiteral(
        "SELECT P.nmPessoa, P.Existir, P.cdPessoa, E.nmLogradouro, E.nrNumero, E.dsComplemento, E.dsCep, E.dsBairro, "
        "E.dsCidade, E.dsUf, %1 AS Razao, %2 AS CPF, W.dsInscricaoEstadual AS RG "
        "FROM Pessoa P INNER JOIN %3 W ON P.cdPessoa = W.cdPessoa INNER JOIN Endereco E ON E.cdPessoa = P.cdPessoa "
        "WHERE P.Existir IN ('F','J') AND P.Ser = 'C' "
        "AND EXISTS (SELECT 1 FROM Parcela C WHERE C.cdPessoa = P.cdPessoa AND C.dtPagamento IS NULL)");
    // Both branches come from one template, so their columns agree by position, as UNION and the
    // numbered reads below require. The code as second sort key fixes the order of customers with
    // equal names.
    zv::db::Consulta q(db, QStringLiteral("SELECT * FROM (")
                               + devedor.arg(QStringLiteral("W.dsIdentidade"), QStringLiteral("W.dsCpf"), QStringLiteral("P_Fisica"))
                               + QStringLiteral(" UNION ")
                               + devedor.arg(QStringLiteral("W.nmRazao"), QStringLiteral("W.CGC"), QStringLiteral("P_Juridica"))
                               + QStringLiteral(") X ORDER BY zv_ordem(X.nmPessoa), X.cdPessoa"));
    q.executa();
    QList<DevedorCarta> r;
    while (q.proxima()) {
        DevedorCarta d;
        d.nome = q.valor(0).toString();
        d.existir = q.valor(1).toString();
        d.cdPessoa = q.valor(2).toInt();
        d.logradouro = q.valor(3).toString();
        d.numero = q.valor(4).toString();
        d.complemento = q.valor(5).toString();
        d.cep = q.valor(6).toString();
        d.bairro = q.valor(7).toString();
        d.cidade = q.valor(8).toString();
        d.uf = q.valor(9).toString();
        d.razao = q.valor(10).toString();
        d.cpf = q.valor(11).toString();
        d.rg = q.valor(12).toString();
        r.append(d);
    }
    return r;
}

// A cdPessoa of 0 or less means no person filter. BETWEEN includes both end dates, a null due date
// matches no window, and a start later than the end gives an empty list.
QList<ParcelaCarta> parcelasCarta(const QSqlDatabase& db, int cdPessoa, const QDate& de, const QDate& ate)
{
    QString sql = QStringLiteral(
        "SELECT A.dsLancamento, A.dsDocumento, P.Existir, P.cdPessoa, P.nmPessoa, %1 AS Saldo, A.dtVencimento, L.dtEmissao, "
        "L.dsStatus FROM TpLancto T INNER JOIN Lancto L ON T.cdTipo = L.cdTipo "
        "INNER JOIN Pessoa P ON P.cdPessoa = L.cdPessoa "
        "INNER JOIN Parcela A ON A.cdPessoa = L.cdPessoa AND A.dsStatus = L.dsStatus AND A.dsLancamento = L.dsLancamento "
        "WHERE A.dtVencimento BETWEEN :DTI AND :DTF AND P.Ser = 'C' AND A.dtPagamento IS NULL "
        "AND L.cdConvenio IS NULL AND %2 ")
                      .arg(zv::dominio::sqlSaldoParcela(QStringLiteral("A")), zv::dominio::sqlLinhaVenda());
    // The :CDPESSOA placeholder exists only under this condition, so the binding below repeats the
    // same test; the two have to change together.
    if (cdPessoa > 0)
        sql += QStringLiteral("AND P.cdPessoa = :CDPESSOA ");
    sql += QStringLiteral("ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa, A.dtVencimento NULLS FIRST, A.dsLancamento, A.dsDocumento");
    zv::db::Consulta q(db, sql);
    q.param(QStringLiteral("DTI"), de).param(QStringLiteral("DTF"), ate);
    if (cdPessoa > 0)
        q.param(QStringLiteral("CDPESSOA"), cdPessoa);
    q.executa();
    QList<ParcelaCarta> r;
    while (q.proxima()) {
        ParcelaCarta p;
        p.lancamento = q.valor(0).toString();
        p.documento = q.valor(1).toString();
        p.existir = q.valor(2).toString();
        p.cdPessoa = q.valor(3).toInt();
        p.devedor = q.valor(4).toString();
        p.saldo = zv::Currency::deVariant(q.valor(5));
        p.vencimento = zv::db::momentoDe(q.valor(6)).date();
        p.emissao = zv::db::momentoDe(q.valor(7)).date();
        p.status = q.valor(8).toString();
        r.append(p);
    }
    return r;
}

zv::Currency totalCarta(const QList<ParcelaCarta>& parcelas)
{
    // Each open amount as the grid shows it, to the cent.
    zv::Currency total;
    // Rounding comes before adding, so the total matches the lines a reader can add up: two
    // balances of 10,0040 give 10,00 + 10,00 = 20,00, where rounding the raw sum of 20,0080 would
    // give 20,01.
    for (const ParcelaCarta& p : parcelas)
        total += p.saldo.arredondaFormatado(2);
    return total;
}

QString valorCarta(zv::Currency total)
{
    const QString figuras = total.formata(2, false);
    QString extenso;
    // The words are asked for only when the figures fit twelve characters, and are padded on the
    // left to that width: 1234,50 has seven, so five blanks go in front. The longest that fits is
    // like 999999999,99; a longer or negative total leaves the brackets empty.
    if (total >= zv::Currency() && figuras.size() >= 3 && figuras.size() <= 12)
        extenso = ValorPorExtenso(figuras.rightJustified(12, QLatin1Char(' ')));
    return QStringLiteral("R$ ") + total.formata() + QStringLiteral(" (") + extenso + QLatin1Char(')');
}

QString substituiValor(const QString& linha, zv::Currency total)
{
    // Matches in any letter case, and each occurrence in the line is replaced; a line without the
    // mark comes back unchanged.
    static const QRegularExpression marca(QStringLiteral("@valor"), QRegularExpression::CaseInsensitiveOption);
    QString r = linha;
    return r.replace(marca, valorCarta(total));
}

// Joined once and kept for the life of the program, so the returned reference stays valid. The
// mark @valor stands whole inside one piece, as substituiValor needs, since the letter is
// substituted line by line.
const QString& textoCartaPadrao()
{
    static const QString texto = QStringList{
        QStringLiteral("    Você é a pessoa mais importante em nossa loja e gostaríamos de continuar contando com a "),
        QStringLiteral("sua gentileza e compreensão para que possamos prestar um ótimo atendimento, por isso venho "),
        QStringLiteral("solicitar o comparecimento a uma de nossas lojas para negociar sua dívida de @valor, sujeito a "),
        QStringLiteral("juros. Assim teremos o máximo prazer em manter um atendimento com Vsa. a fim de encontrar "),
        QStringLiteral("uma forma para regularização do seu débito."),
        QStringLiteral("    Não havendo negociação dentro de 05 (cinco) dias a cobrança será encaminhada ao SPC, evite "),
        QStringLiteral("transtornos liquidando o seu débito."),
        QString(),
        QStringLiteral("    Atenciosamente,"),
        QString(),
    }.join(QLatin1Char('\n'));
    return texto;
}

QString textoCarta(const QSqlDatabase& db)
{
    // A stored text of nothing but white space counts as blank and gives the default.
    const QString texto = ConfiguracaoLoja().atual(db)->cartaCobranca();
    return texto.trimmed().isEmpty() ? textoCartaPadrao() : texto;
}

CopiaCarta leTextoCarta(const QSqlDatabase& db)
{
    const auto guardada = ConfiguracaoLoja().carrega(db);
    const QString texto = guardada->cartaCobranca();
    // The first member is the value as stored, the second the text to show. They differ when the
    // stored text is blank: the editor shows the default while the stored value stays as it was.
    return {guardada->valor(QString::fromLatin1(zv::configuracao::nome::CartaCobranca)),
            texto.trimmed().isEmpty() ? textoCartaPadrao() : texto};
}

void gravaTextoCarta(const QSqlDatabase& db, const CopiaCarta& carregada, const QString& texto)
{
    const QString coluna = QString::fromLatin1(zv::configuracao::nome::CartaCobranca);
    // Both forms of the loaded text go along with the new one, and confirma is reached only if the
    // write did not throw. The caller handles CopiaVencida, raised when the stored text changed
    // meanwhile.
    zv::db::Transacao t(db);
    zv::configuracao::gravaAlteracoes(db, zv::configuracao::chaveConfiguracao(db),
                                      zv::db::CopiaCarregada{{{coluna, carregada.guardado}}, {{coluna, carregada.mostrado}}},
                                      {{coluna, texto}}, QStringLiteral("o texto da carta de cobrança"));
    t.confirma();
}

} // namespace zv::relfinanceiro
