/*
 * Reads the till movements of a period for the printed cash sheet, accumulates their card and
 * opening totals, and works out the figures of its closing summary. leFolhaCaixa builds and runs
 * one of two queries, general or card only, and returns plain rows. The accumulator takes those
 * rows one by one in print order, decides how each shows its payment form and adds to its running
 * sums. Once the pass is over, quadroFolha combines those sums with the till totals. The
 * accumulator remembers the last card launch it matched, so a new pass must begin with reinicia.
 */
#include "cash/resumos/FolhaCaixa.h"

#include "domain/documentos/CondicoesLeitura.h"
#include "platform/db/Consulta.h"

namespace zv::caixa {

namespace {

// The order lines of the list page's order items, over the rows as a derived table C.
QString linhaOrdem(int ordem)
{
    // Only names that campos selects can be used here, because C is the derived table and not
    // Caixa itself. Each order starts with the date and ends with cdCaixa, which settles ties; an
    // unknown number gets the default order.
    switch (ordem) {
    case 1: return QStringLiteral(" ORDER BY C.dtData NULLS FIRST, C.dsLancamento NULLS FIRST, C.cdCaixa");
    case 2: return QStringLiteral(" ORDER BY C.dtData NULLS FIRST, C.nrRecibo NULLS FIRST, C.cdCaixa");
    case 3: return QStringLiteral(" ORDER BY C.dtData NULLS FIRST, zv_ordem(C.dsCaixa), C.dsLancamento NULLS FIRST, C.cdCaixa");
    case 4: return QStringLiteral(" ORDER BY C.dtData NULLS FIRST, C.dsExtenso NULLS FIRST, C.cdCaixa");
    case 5: return QStringLiteral(" ORDER BY C.dtData NULLS FIRST, C.vlValor NULLS FIRST, C.cdCaixa");
    case 6: return QStringLiteral(" ORDER BY C.dtData NULLS FIRST, C.dsDeb_Cred NULLS FIRST, C.cdCaixa");
    case 7: return QStringLiteral(" ORDER BY C.dtData NULLS FIRST, zv_ordem(C.Nome), C.cdCaixa");
    default: return QStringLiteral(" ORDER BY C.dtData NULLS FIRST, zv_ordem(C.dsCaixa), C.dsExtenso NULLS FIRST, C.cdCaixa");
    }
}

// The suffix tells apart the placeholders of the two halves of a union: empty for the first, "_2"
// for the second. It must equal the suffix used when the SQL text was built.
void ligaFiltro(zv::db::Consulta& q, const FiltrosLancamentos& f, const QString& s)
{
    q.param(QStringLiteral("dtData1") + s, f.inicio).param(QStringLiteral("dtData2") + s, f.fim);
    ligaFiltroCaixa(q, f, s);
}

QString campos(const QString& nome, const QString& parcelasReformuladas)
{
    // leFolhaCaixa reads these columns by position, 0 for cdCaixa up to 14 for nmConvenio, so a
    // new column belongs at the end. nrRecibo is not read into the row but must stay, since order
    // 2 sorts by it. Both arguments are pasted in as SQL expressions.
    return QStringLiteral("SELECT C.cdCaixa, C.dtData, C.dsLancamento, C.dsCaixa, C.dsExtenso, C.vlValor, C.dsDeb_Cred, ")
           + nome + QStringLiteral(" AS Nome, T.dsCusto, L.cdTipoCartao, L.cdConvenio, L.nrParcelas, ")
           + parcelasReformuladas
           + QStringLiteral(" AS nrReformulado, C.nrRecibo,"
                            " (SELECT PB.nmPessoa FROM Pessoa PB WHERE PB.cdPessoa = L.cdConvenio) AS nmConvenio");
}

// The instalments of a card launch whose instalments were reformulated in the period: same value,
// its number without points or with one to four leading zeros is the row's.
QString reformulacao()
{
    // Yields one comparison for each count of zeros, each beginning with OR so that it can follow
    // the first one inside the parentheses. A launch "123" thus matches "123", "0123" and so on up
    // to "0000123"; "1.234" matches "1234" through the REPLACE.
    QString iguais;
    for (const char* zeros : {"", "0", "00", "000", "0000"})
        iguais += QStringLiteral(" OR '%1' || R.dsLancamento = C.dsLancamento").arg(QLatin1String(zeros));
    // MAX reduces several matches to one value and gives null when there is none; the reader then
    // falls back on the row's own instalments.
    return QStringLiteral("(SELECT MAX(R.nrParcelas) FROM Lancto R WHERE R.dsStatus = 'B' AND R.cdTipo = 22"
                          " AND R.dtEmissao >= :dtData3 AND R.dtEmissao <= :dtData4 AND C.dsExtenso = 'Cartão'"
                          " AND R.vlValor = C.vlValor AND (REPLACE(R.dsLancamento, '.', '') = C.dsLancamento")
           + iguais + QStringLiteral("))");
}

QString baseJuncoes()
{
    // A movement of a user who is not an employee (the administrator under his login) is the till's
    // as much as the screen's boxes count it: the operator's record decides nothing.
    return QStringLiteral(" FROM Caixa C LEFT JOIN Funcionario F ON F.cdPessoa = C.cdPessoa_1"
                          " JOIN Lancto L ON L.dsLancamento = C.dsLancamento AND L.cdPessoa = C.cdPessoa"
                          " AND L.dsStatus = C.dsStatus"
                          " JOIN TpLancto T ON L.cdTipo = T.cdTipo");
}

} // namespace

QList<LinhaFolhaCaixa> leFolhaCaixa(const QSqlDatabase& db, const FiltrosLancamentos& f, VarianteFolha variante, int ordem)
{
    // Without both dates the result is empty and the database is not asked.
    if (!f.inicio.isValid() || !f.fim.isValid())
        return {};
    QString sql;
    bool uniao = false;
    if (variante == VarianteFolha::Geral) {
        QString categoria = condicaoCategoria(f.categoria);
        sql = campos(expressaoNome(), reformulacao()) + baseJuncoes()
              + QStringLiteral(" JOIN Pessoa P ON C.cdPessoa = P.cdPessoa"
                               " WHERE C.dtData >= :dtData1 AND C.dtData <= :dtData2 AND L.dsStatus <> 'Y'")
              + linhasFiltroCaixa(f) + categoria;
    } else {
        // Card rows: of launches naming a brand (the brand's name), and, for every category or the
        // receipts, of launches naming none (the launch person's name).
        const bool nfe = f.categoria == QLatin1String("NF-e, NFC-e Venda Direta");
        // This category has a fixed condition of its own with no :categoria placeholder, which is
        // one reason why the binding below first looks at the finished text.
        const QString categoria = nfe ? QStringLiteral(" AND ((C.dsStatus IN ('E', 'X')) OR (L.dsStatus = 'F' AND"
                                                       " L.dsLancamento_1 IS NOT NULL)) AND C.dsCaixa = 'Venda de Produtos'")
                                      : condicaoCategoria(f.categoria);
        // The join with Cartao keeps only launches whose cdConvenio is a registered card. NULL
        // stands in the place of the reformulated instalments so that both variants return the
        // same columns.
        sql = campos(QStringLiteral("P.nmPessoa"), QStringLiteral("NULL")) + baseJuncoes()
              + QStringLiteral(" JOIN Pessoa P ON P.cdPessoa = L.cdConvenio JOIN Cartao W ON W.cdPessoa = L.cdConvenio"
                               " WHERE L.cdConvenio IS NOT NULL AND C.dtData >= :dtData1 AND C.dtData <= :dtData2"
                               " AND C.dsExtenso = 'Cartão'")
              + linhasFiltroCaixa(f) + categoria;
        // The second half is added only for these two choices; under any other category, card rows
        // without a brand are left out.
        uniao = f.categoria.isEmpty() || f.categoria == QLatin1String("Recebimento de Contas");
        if (uniao) {
            QString categoria2 = categoria;
            // The second half gets placeholders of its own, so each half is bound separately. The
            // condition is copied first because the first half has already used the original.
            categoria2.replace(QLatin1String(":categoria"), QLatin1String(":categoria_2"));
            sql += QStringLiteral(" UNION ALL ") + campos(QStringLiteral("P.nmPessoa"), QStringLiteral("NULL")) + baseJuncoes()
                   + QStringLiteral(" JOIN Pessoa P ON P.cdPessoa = L.cdPessoa"
                                    " WHERE L.cdConvenio IS NULL AND C.dtData >= :dtData1_2 AND C.dtData <= :dtData2_2"
                                    " AND C.dsExtenso = 'Cartão'")
                   + linhasFiltroCaixa(f, QStringLiteral("_2")) + categoria2;
        }
    }
    // Ordered through a derived table: the union as a whole, and the name by its computed column.
    sql = QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") C") + linhaOrdem(ordem);

    zv::db::Consulta q(db, sql);
    ligaFiltro(q, f, {});
    // These two placeholders exist only in the reformulation subquery, which the card variant does
    // not contain.
    if (variante == VarianteFolha::Geral)
        q.param(QStringLiteral("dtData3"), f.inicio).param(QStringLiteral("dtData4"), f.fim);
    if (sql.contains(QLatin1String(":categoria")))
        q.param(QStringLiteral("categoria"), f.categoria);
    if (uniao) {
        ligaFiltro(q, f, QStringLiteral("_2"));
        if (sql.contains(QLatin1String(":categoria_2")))
            q.param(QStringLiteral("categoria_2"), f.categoria);
    }
    q.executa();

    QList<LinhaFolhaCaixa> r;
    while (q.proxima()) {
        LinhaFolhaCaixa l;
        l.cdCaixa = q.valor(0).toLongLong();
        l.data = zv::db::momentoDe(q.valor(1)).date();
        l.lancamento = q.valor(2).toString();
        l.descricao = q.valor(3).toString();
        l.caixa = q.valor(4).toString();
        l.valor = zv::Currency::deVariant(q.valor(5));
        l.tipo = q.valor(6).toString();
        l.nome = q.valor(7).toString();
        l.dsCusto = q.valor(8).toString();
        l.cdTipoCartao = q.valor(9).toInt();
        l.cdConvenio = q.valor(10).toInt();
        const QVariant reformulado = q.valor(12);
        const int parcelas = reformulado.isNull() ? q.valor(11).toInt() : reformulado.toInt();
        // Type 2, labelled as debit below, prints "1 x" whatever is stored. Otherwise the
        // reformulated number wins: 3 instalments reformulated to 6 print "6 x", and without a
        // reformulation "3 x".
        l.parcela = QString::number(l.cdTipoCartao == 2 ? 1 : parcelas) + QStringLiteral(" x");
        l.nomeConvenio = q.valor(14).toString();
        r << l;
    }
    return r;
}

int QuantidadeCancelamentos(const QSqlDatabase& db, const QDate& inicio, const QDate& fim)
{
    // Both days count. The sale-line condition is asked for with an empty prefix, as the query has
    // a single table without an alias.
    return zv::db::escalar(db,
                           QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE ") + zv::dominio::sqlLinhaVenda(QString())
                               + QStringLiteral(" AND dtEmissao >= :DT1 AND dtEmissao <= :DT2 AND dsCancelado = 'S'"),
                           {{"DT1", inicio}, {"DT2", fim}})
        .toInt();
}

QStringList bandeirasFolha(const QSqlDatabase& db)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT P.nmPessoa FROM Cartao C JOIN Pessoa P ON C.cdPessoa = P.cdPessoa"
                                          " WHERE P.dsAtivo = 'S' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
    q.executa();
    QStringList r;
    // At most 25 names are kept, the first in alphabetical order; inactive ones are already left
    // out by the query.
    while (q.proxima() && r.size() < 25)
        r << q.valor(0).toString();
    return r;
}

QStringList tiposPagamentoCartao()
{
    // Four labels for the four card types that processa counts; the second, "Débito", agrees with
    // type 2 in rotuloCartao.
    return {QStringLiteral("Créd vencimento"), QStringLiteral("Débito"), QStringLiteral("Parcelado Loja"),
            QStringLiteral("Parcelado ADM")};
}

TAcumuladorFolha::TAcumuladorFolha(QStringList bandeiras)
    : m_bandeiras(std::move(bandeiras))
{
    // Gives every brand its zero entry at once, so the accumulator is ready for a first pass
    // without a further call.
    reinicia();
}

void TAcumuladorFolha::reinicia()
{
    // Everything a pass adds to is cleared here. Running a second pass over the same rows without
    // this call would double the sums.
    vDebDevol = vAbertura = zv::Currency();
    vendasCartao.fill(zv::Currency());
    recebimentosCartao.fill(zv::Currency());
    totaisCartoes.clear();
    totaisCartoesRecebimento.clear();
    for (const QString& b : m_bandeiras) {
        // Both lists carry every brand in the given order, so a brand without movement still has
        // its line at zero.
        totaisCartoes.append({b, {}});
        totaisCartoesRecebimento.append({b, {}});
    }
    // The tie-break starts afresh with the pass, so a print from the preview matches the same launches.
    cdConvenioAnterior = 0;
    // The convenio of 0 set with it excludes nothing, because the lookup only considers launches
    // with a convenio above 0.
    dsLancamentoAnterior.clear();
}

void TAcumuladorFolha::somaBandeira(QList<TotalCartao>& lista, const QString& nome, zv::Currency valor)
{
    // The name must match exactly. A brand that is not in the list adds nothing and creates no
    // entry.
    for (TotalCartao& t : lista)
        if (t.cartao == nome) {
            t.valorTotal += valor;
            return;
        }
}

namespace {

QString rotuloCartao(int tipo)
{
    return tipo == 2 ? QStringLiteral("Cartão Deb.") : QStringLiteral("Cartão Cred.");
}

} // namespace

// Call it once per row, in the order of the printed rows: it adds to the sums and, for card
// receipts, its answer depends on the row matched before.
TAcumuladorFolha::Exibicao TAcumuladorFolha::processa(const QSqlDatabase& db, const LinhaFolhaCaixa& l)
{
    Exibicao e{l.caixa, false};
    if (l.descricao == QLatin1String("Troca Mercadoria"))
        vDebDevol += l.valor;
    // "Suprimento" has ten letters, so any description that begins with it counts, such as
    // "Suprimento de caixa".
    if (l.descricao == QLatin1String("Abertura") || l.descricao.left(10) == QLatin1String("Suprimento"))
        vAbertura += l.valor;

    if (l.tipo == QLatin1String("C") && l.caixa == QStringLiteral("Cartão")) {
        e.mostraParcela = true;
        // A row whose launch names a brand is counted as a sale and needs no lookup. A type
        // outside 1 to 4 adds to no type total but still to its brand.
        if (l.cdConvenio >= 1) {
            if (l.cdTipoCartao >= 1 && l.cdTipoCartao <= 4)
                vendasCartao[l.cdTipoCartao - 1] += l.valor;
            e.forma = rotuloCartao(l.cdTipoCartao);
            somaBandeira(totaisCartoes, l.nomeConvenio, l.valor);
            return e;
        }
        // The row names no brand, so a launch with the same number and date that does name one is
        // looked up. The pair matched last is excluded: if launch 500 has brands 3 and 7, the
        // first row takes 3 and the next row of that launch takes 7.
        zv::db::Consulta q(db, QStringLiteral("SELECT L.cdTipoCartao, L.cdConvenio, L.vlValor, P.nmPessoa FROM Lancto L"
                                              " LEFT JOIN Pessoa P ON P.cdPessoa = L.cdConvenio"
                                              " WHERE L.dsLancamento = :dslancamento AND L.cdConvenio > 0"
                                              " AND L.dtEmissao = :dtEmissao"
                                              " AND NOT (L.cdConvenio = :CDCONVENIO_ANTERIOR AND L.dsLancamento = :DSLANCAMENTO_ANTERIOR)"
                                              " ORDER BY L.cdConvenio NULLS FIRST, L.dsStatus"));
        q.executa({{"dslancamento", l.lancamento},
                   {"dtEmissao", l.data},
                   {"CDCONVENIO_ANTERIOR", cdConvenioAnterior},
                   {"DSLANCAMENTO_ANTERIOR", dsLancamentoAnterior}});
        // When no launch is found, the row keeps the till's own text "Cartão", enters no receipt
        // total and leaves the remembered pair as it was.
        if (q.proxima()) {
            const int tipo = q.valor(0).toInt();
            cdConvenioAnterior = q.valor(1).toInt();
            dsLancamentoAnterior = l.lancamento;
            if (tipo >= 1 && tipo <= 4)
                recebimentosCartao[tipo - 1] += zv::Currency::deVariant(q.valor(2));
            e.forma = rotuloCartao(tipo);
            somaBandeira(totaisCartoesRecebimento, q.valor(3).toString(), l.valor);
        }
        return e;
    }
    // Outside credit card rows, only sales and purchases on credit show an instalment count.
    e.mostraParcela = l.caixa == QLatin1String("Vend Prazo") || l.caixa == QLatin1String("Compra Prazo");
    return e;
}

QuadroFolha quadroFolha(const TotaisCaixa& t, const TAcumuladorFolha& a, bool somarAbertura)
{
    QuadroFolha q;
    q.somarAbertura = somarAbertura;
    q.trocas = a.vDebDevol;
    q.abertura = a.vAbertura;
    const zv::Currency debitoDinheiro = t.valor(Caixinha::DebDinheiro) - a.vDebDevol;
    // The sign is dropped, so the figure is never negative: 120 less 50 of exchanges gives 70.
    q.comprasAVista = debitoDinheiro < zv::Currency() ? -debitoDinheiro : debitoDinheiro;
    // Exchanges and the opening amount are taken out of the cash credits: 1000 with 50 of
    // exchanges and 200 of opening leaves 750.
    q.dinheiro = t.valor(Caixinha::CredDinheiro) - q.trocas - q.abertura;
    // The opening was removed from the cash above and comes back only when asked for: 200 + 750
    // then, 750 otherwise, plus the other forms.
    q.totalCreditos = (somarAbertura ? q.abertura : zv::Currency()) + q.dinheiro + t.valor(Caixinha::VPrazo)
                      + t.valor(Caixinha::ChVista) + t.valor(Caixinha::ChPrazo) + t.valor(Caixinha::Cartao)
                      + t.valor(Caixinha::Deposito) + t.valor(Caixinha::Dupbanco) + t.valor(Caixinha::Ticket);
    // Relies on the order of the boxes: the credit ones come first, and everything from
    // QtdCaixinhasCredito on counts as a debit.
    for (int i = QtdCaixinhasCredito; i < QtdCaixinhas; ++i)
        q.totalDebitos += t.caixinhas[i];
    // Follows the same choice as the credits: when the opening is not added there, it is also
    // taken out of the cash balance.
    q.saldoDinheiro = t.saldoDinheiro - (somarAbertura ? zv::Currency() : q.abertura);
    q.saldoCheque = t.saldoCheque;
    return q;
}

} // namespace zv::caixa
