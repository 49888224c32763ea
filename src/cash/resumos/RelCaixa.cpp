/*
 * Builds two printed cash reports from bands of named elements: a sheet of cash rows with a
 * four-column summary, and a cash book with a running balance. The constructors set titles, load
 * the rows and lay out the bands; amounts that depend on the rows are filled in by antesDeImprimir
 * callbacks during printing. Detail callbacks add to member state and summary callbacks read it,
 * so the detail of a pass must run before its summary. QRMdRelBeforePrint clears that state
 * between passes. Elements are found again by name, so layout and filling code must spell names
 * alike.
 */
#include "cash/resumos/RelCaixa.h"

#include "frame/data/Conexoes.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Consulta.h"

using namespace zv::rel;
using zv::Currency;
using namespace zv::caixa;

namespace {

// Mask for the sheet's detail amounts, which reach the band as doubles; the summaries format
// Currency values directly with the two helpers below.
const QString Milhar = QStringLiteral("#,##0.00");
QString milhar(Currency v) { return v.formata(2, true); }
QString simples(Currency v) { return v.formata(2); }
// Height of one summary line. Row i starts at 7 + i * 4.2, so row 3 is at 19.6.
constexpr double Linha = 4.2;

// The columns of the sheet's detail.
enum ColunaFolha { cData, cLancamento, cDescricao, cForma, cParcela, cValor, cTipo, cNome, cCusto };

} // namespace

// The variant changes the lead text and nothing else. The hour texts are appended as they come,
// for example "01/03/2024 08:00 a 02/03/2024 18:00"; an empty hour still leaves its separating
// space.
QString TFrmRelCaixa::titulo(const Cabecalho& c)
{
    const QString dia = QStringLiteral("dd/MM/yyyy");
    const QString periodo = c.inicio.toString(dia) + QLatin1Char(' ') + c.hora1 + QStringLiteral(" a ") + c.fim.toString(dia)
                            + QLatin1Char(' ') + c.hora2;
    return c.variante == VarianteFolha::Cartao ? QStringLiteral("Conferência das vendas em cartões no período de ") + periodo
                                               : QStringLiteral("Conferência dos Lançamentos no Período de ") + periodo;
}

// The rows, screen totals and flags are kept in members because the band callbacks capture this
// and read them after the constructor has returned. The brand list goes to the accumulator before
// any row is processed.
TFrmRelCaixa::TFrmRelCaixa(const Cabecalho& c, const QList<LinhaFolhaCaixa>& linhas, const TotaisCaixa& tela,
                           const QStringList& bandeiras, QWidget* parent)
    : TFrmMdRel(parent)
    , m_acumulador(bandeiras)
    , m_tela(tela)
    , m_linhas(linhas)
    , m_somarAbertura(c.somarAbertura)
    , m_cancelamentos(c.cancelamentos)
{
    setObjectName(QStringLiteral("FrmRelCaixa"));
    setWindowTitle(QStringLiteral("Relatório de Caixa"));
    QRMdRel.titulo = titulo(c);
    QRLblTitulo->texto = titulo(c);
    // A period without rows still has something to show: much of the summary comes from the
    // screen's totals and not from the rows.
    QRMdRel.imprimeVazio = true;
    if (c.semHora)
        QRSysData2->sistema = Sistema::Data;

    QList<QVariantList> dados;
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaFolhaCaixa& x = linhas[i];
        // The index i travels as the "linha" field so the detail callback can get back to the
        // complete LinhaFolhaCaixa in m_linhas. The order of these values must follow the column
        // names given to defineDados.
        dados.append({i, x.data, x.lancamento, x.descricao, x.caixa, x.parcela, x.valor.paraDouble(), x.tipo, x.nome, x.dsCusto});
    }
    QRMdRel.defineDados(Dados({QStringLiteral("linha"), QStringLiteral("Data"), QStringLiteral("Lançamento"),
                               QStringLiteral("Descrição"), QStringLiteral("Caixa"), QStringLiteral("Parcela"),
                               QStringLiteral("Valor"), QStringLiteral("Tipo"), QStringLiteral("Nome"),
                               QStringLiteral("dsCusto")},
                              dados));

    const double l = QRMdRel.larguraUtil();
    Banda& cab = QRMdRel.banda(TipoBanda::CabecalhoColunas, 13);
    cab.nome = QStringLiteral("QRBandColunas");
    cab.texto(0, 0.5, 22, 5, QStringLiteral("Funcionário:")).negrito();
    cab.texto(22, 0.5, 90, 5, c.funcionario).chamado(QStringLiteral("QRLblFuncionario"));
    cab.texto(l - 60, 0.5, 20, 5, QStringLiteral("Turno ->")).negrito();
    cab.texto(l - 40, 0.5, 40, 5, c.turno).chamado(QStringLiteral("QRLblTurno"));
    // One table drives both the heading and the detail field, so a column's position, width and
    // alignment cannot drift apart between the two bands.
    struct Coluna {
        const char* titulo;
        const char* campo;
        double x, largura;
        bool direita;
    };
    // The order must match ColunaFolha, because det.elementos is indexed with that enum below:
    // cForma is 3 and has to be the "Caixa" entry, cValor is 5 and has to be "Valor". Inserting a
    // column means changing both. The last column takes whatever width is left after 169.
    const Coluna cols[] = {{"Data", "Data", 0, 17, false},
                           {"Lançamento", "Lançamento", 18, 20, false},
                           {"Descrição", "Descrição", 39, 33, false},
                           {"Forma", "Caixa", 73, 22, false},
                           {"", "Parcela", 96, 9, true},
                           {"Valor", "Valor", 106, 20, true},
                           {"Tipo", "Tipo", 128, 7, false},
                           {"Pessoa", "Nome", 136, 32, false},
                           {"Centro de Custo", "dsCusto", 169, l - 169, false}};
    Banda& det = QRMdRel.banda(TipoBanda::Detalhe, 4.5);
    det.nome = QStringLiteral("QRBand1");
    for (const Coluna& k : cols) {
        // The instalment column has an empty title and so gets no heading; it prints directly to
        // the right of the means column.
        if (*k.titulo)
            cab.texto(k.x, 7, k.largura, 5, QString::fromUtf8(k.titulo)).negrito().alinhado(
                k.direita ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
        // The field names contain accents ("Lançamento"), so they are converted as UTF-8 to equal
        // the names passed to defineDados.
        Elemento& v = det.campo(k.x, 0, k.largura, 4.5, QString::fromUtf8(k.campo))
                          .chamado(QStringLiteral("QRDB") + QString::fromUtf8(k.campo));
        if (k.direita)
            v.aDireita();
        else if (QLatin1String(k.campo) != QLatin1String("Data") && QLatin1String(k.campo) != QLatin1String("Tipo"))
            v.comQuebra(); // a description, means, person or cost centre prints whole; the line grows
    }
    det.elementos[cData].comMascara(QStringLiteral("dd/mm/yyyy"));
    det.elementos[cValor].comMascara(Milhar);
    cab.linha(0, 12.5, l, 12.5);
    // Each row goes through the pass's accumulators; the means column shows the card's label.
    det.antesDeImprimir = [this](Banda& b, const Registro& r) {
        // Uses the index stored when the data was loaded, so m_linhas must keep the order and
        // length it had then.
        const LinhaFolhaCaixa& x = m_linhas.at(r.valor(QStringLiteral("linha")).toInt());
        // This call has a side effect: it feeds the totals that the summary prints later. It must
        // run once per printed row, as a second call for the same row would count it again.
        const TAcumuladorFolha::Exibicao e = m_acumulador.processa(ConexaoAtual(), x);
        // The element was created as a field on "Caixa". Its binding is dropped so that the
        // accumulator's text is printed instead of the raw column value.
        b.elementos[cForma].coluna.clear();
        b.elementos[cForma].texto = e.forma;
        // The same element serves all rows, so visibility is set both ways here; hiding it without
        // restoring it would blank the instalments of later rows.
        b.elementos[cParcela].visivel = e.mostraParcela;
        return true;
    };
    montaResumo(l);
}

// Without this reset a second pass, such as printing after a preview, would add the rows to the
// earlier totals: a single card sale of 100.00 would be listed as 200.00.
void TFrmRelCaixa::QRMdRelBeforePrint() { m_acumulador.reinicia(); }

void TFrmRelCaixa::montaResumo(double l)
{
    Banda& b = QRMdRel.banda(TipoBanda::Resumo, 80);
    b.nome = QStringLiteral("QRBand2");
    const double w = l / 4;
    const double rot = w * 0.64, val = w * 0.34;
    // Adds the caption first and the value second, and returns the value element by reference so
    // that further styling reaches the element in the band.
    const auto linha = [&](int coluna, int i, const QString& rotulo, const QString& nome) -> Elemento& {
        const double x = coluna * w, y = 7 + i * Linha;
        b.texto(x, y, rot, Linha, rotulo);
        return b.texto(x + rot, y, val, Linha, QString()).aDireita().chamado(nome);
    };
    b.linha(0, 0.5, l, 0.5);
    const QStringList titulos{QStringLiteral("Créditos"), QStringLiteral("Débitos"), QStringLiteral("Cartões (Vendas)"),
                              QStringLiteral("Cartões (Recebimentos)")};
    for (int i = 0; i < 4; ++i)
        b.texto(i * w, 1.5, w, 5, titulos[i]).negrito();

    int i = 0;
    linha(0, i++, QStringLiteral("Abertura/Suprimento"), QStringLiteral("QRLblAbertura"));
    linha(0, i++, QStringLiteral("Dinheiro"), QStringLiteral("QRLblDinheiro"));
    linha(0, i++, QStringLiteral("Vendas a Prazo"), QStringLiteral("QRLblVendasPrazo"));
    linha(0, i++, QStringLiteral("Dupl Banco"), QStringLiteral("QRLblDuplBanco"));
    linha(0, i++, QStringLiteral("Cheques à vista"), QStringLiteral("QRLblChequesVista"));
    linha(0, i++, QStringLiteral("Cheques à prazo"), QStringLiteral("QRLblChequesPrazo"));
    linha(0, i++, QStringLiteral("Cartão  de Crédito"), QStringLiteral("QRLblCartaoCredito"));
    linha(0, i++, QStringLiteral("Dep. em Banco"), QStringLiteral("QRLblDepBanco"));
    linha(0, i++, QStringLiteral("Crédito / Ticket"), QStringLiteral("QRLblTicket"));
    // The caption stays empty because its wording depends on m_somarAbertura and is set at print
    // time. It is the last element but one, as linha adds caption then value, so nothing may be
    // added to the band between this line and the next.
    linha(0, i, QString(), QStringLiteral("QRLblTotalCredito")).negrito();
    b.elementos[b.elementos.size() - 2].chamado(QStringLiteral("QRLabel29")).negrito();
    // The credit total sits in row 9 and i was not advanced past it. Adding 2 leaves row 10 blank
    // and puts the cancellations heading in row 11, at 53.2.
    i += 2;
    b.texto(0, 7 + i++ * Linha, w, Linha, QStringLiteral("Cancelamentos")).negrito();
    // This caption is longer than the others, so the column is split 85/13 here instead of the
    // 64/34 used by linha.
    b.texto(0, 7 + i * Linha, w * 0.85, Linha, QStringLiteral("Número de cancelamentos"));
    b.texto(w * 0.85, 7 + i * Linha, w * 0.13, Linha, QString()).aDireita().chamado(QStringLiteral("QRLblCancelamentos"));

    i = 0;
    linha(1, i++, QStringLiteral("Compras a vista"), QStringLiteral("QRLblComprasVista"));
    linha(1, i++, QStringLiteral("Compras a Prazo"), QStringLiteral("QRLblComprasPrazo"));
    linha(1, i++, QStringLiteral("Cheques"), QStringLiteral("QRLblPgtoCheque"));
    linha(1, i++, QStringLiteral("Duplcata Banco"), QStringLiteral("QRLblDuplBancoDeb"));
    linha(1, i++, QStringLiteral("Depósito Bancário"), QStringLiteral("QRLblDepBancarioDeb"));
    linha(1, i++, QStringLiteral("Sangria em Dinheiro"), QStringLiteral("QRLblSangriaDinheiro"));
    linha(1, i++, QStringLiteral("Cartão  de Crédito"), QStringLiteral("QRLblPgtoCartao"));
    linha(1, i++, QStringLiteral("Sangria em Cheque"), QStringLiteral("QRLblSangriaCheque"));
    linha(1, i++, QStringLiteral("Crédito"), QStringLiteral("QRLblPgtoCredito"));
    linha(1, i++, QStringLiteral("Trocas"), QStringLiteral("QRLblTrocas"));
    linha(1, i++, QStringLiteral("Total"), QStringLiteral("QRLblTotalDebito")).negrito();
    b.texto(w, 7 + i++ * Linha, w, Linha, QStringLiteral("Créditos - Débitos")).negrito();
    linha(1, i++, QStringLiteral("Dinheiro"), QStringLiteral("QRLblSaldoDinheiro"));
    linha(1, i++, QStringLiteral("Cheque"), QStringLiteral("QRLblSaldoCheque"));

    // The brand lists grow with the brands; the kinds follow below them (placed at each pass).
    for (int k = 0; k < 2; ++k) {
        // The first round makes the card sales column, the second the receipts column, whose
        // element names end in "Recebimento". preencheResumo builds the same names with the same
        // suffix.
        const QString s = k == 0 ? QString() : QStringLiteral("Recebimento");
        // Names and values are two separate multi-line texts that line up by line number. Wrapping
        // is off because a brand name broken over two lines would push the following names away
        // from their values.
        b.texto((2 + k) * w, 7, rot, Linha, QString()).comQuebra(false).chamado(QStringLiteral("QRMemoCartoes") + s);
        b.texto((2 + k) * w + rot, 7, val, Linha, QString()).comQuebra(false).aDireita()
            .chamado(QStringLiteral("QRMemoValores") + s);
        b.texto((2 + k) * w, 7, rot, Linha, QStringLiteral("Total")).negrito().chamado(QStringLiteral("QRLblTotalCartoesRot") + s);
        b.texto((2 + k) * w + rot, 7, val, Linha, QString()).negrito().aDireita().chamado(QStringLiteral("QRLblTotalCartoes") + s);
        b.texto((2 + k) * w, 7, w, Linha, k == 0 ? QStringLiteral("Tipo Pgto Cartão") : QStringLiteral("Tipo Pgto Cartão (Receb.)"))
            .negrito()
            .chamado(QStringLiteral("QRLblTipoPgto") + s);
        // The captions are paired by index with the four amounts per kind that preencheResumo
        // prints, so this list needs at least four entries in the same order as those amounts.
        const QStringList tipos = tiposPagamentoCartao();
        for (int t = 0; t < 4; ++t) {
            b.texto((2 + k) * w, 7, rot, Linha, tipos[t]).chamado(QStringLiteral("QRLblTipoRot%1").arg(t + 1) + s);
            b.texto((2 + k) * w + rot, 7, val, Linha, QString()).aDireita().chamado(QStringLiteral("QRLblTipo%1").arg(t + 1) + s);
        }
    }
    // Filling waits until the summary band prints, when the detail callback has put the pass's
    // rows through the accumulator.
    b.antesDeImprimir = [this](Banda& banda, const Registro&) {
        preencheResumo(banda);
        return true;
    };
}

// Combines three sources: m_tela holds the screen's totals, the accumulator holds what the printed
// rows added up to, and quadroFolha derives the remaining figures from both. It also moves the
// card blocks and sets the band height, since the number of brands is not fixed at layout time.
void TFrmRelCaixa::preencheResumo(Banda& b)
{
    const TAcumuladorFolha& a = m_acumulador;
    const QuadroFolha q = quadroFolha(m_tela, a, m_somarAbertura);
    // A name that is not in the band is skipped silently, so a misspelt name shows up as a blank
    // label and not as an error.
    const auto poe = [&b](const QString& nome, const QString& texto) {
        if (Elemento* e = b.elemento(nome))
            e->texto = texto;
    };
    poe(QStringLiteral("QRLblAbertura"), simples(q.abertura));
    poe(QStringLiteral("QRLblDinheiro"), milhar(q.dinheiro));
    poe(QStringLiteral("QRLblVendasPrazo"), milhar(m_tela.valor(Caixinha::VPrazo)));
    poe(QStringLiteral("QRLblDuplBanco"), milhar(m_tela.valor(Caixinha::Dupbanco)));
    poe(QStringLiteral("QRLblChequesVista"), milhar(m_tela.valor(Caixinha::ChVista)));
    poe(QStringLiteral("QRLblChequesPrazo"), milhar(m_tela.valor(Caixinha::ChPrazo)));
    poe(QStringLiteral("QRLblCartaoCredito"), milhar(m_tela.valor(Caixinha::Cartao)));
    poe(QStringLiteral("QRLblDepBanco"), milhar(m_tela.valor(Caixinha::Deposito)));
    poe(QStringLiteral("QRLblTicket"), milhar(m_tela.valor(Caixinha::Ticket)));
    // Uses the flag that was also passed to quadroFolha, so the caption agrees with the way the
    // total was made.
    poe(QStringLiteral("QRLabel29"), m_somarAbertura ? QStringLiteral("Total (+ Abertura)") : QStringLiteral("Total (- Abertura)"));
    poe(QStringLiteral("QRLblTotalCredito"), milhar(q.totalCreditos));
    poe(QStringLiteral("QRLblCancelamentos"), QString::number(m_cancelamentos));
    poe(QStringLiteral("QRLblComprasVista"), milhar(q.comprasAVista));
    poe(QStringLiteral("QRLblComprasPrazo"), milhar(m_tela.valor(Caixinha::CompAPrazo)));
    poe(QStringLiteral("QRLblPgtoCheque"), milhar(m_tela.valor(Caixinha::PgtoCheque)));
    poe(QStringLiteral("QRLblDuplBancoDeb"), milhar(m_tela.valor(Caixinha::DuplBancoDeb)));
    poe(QStringLiteral("QRLblDepBancarioDeb"), milhar(m_tela.valor(Caixinha::CompDep)));
    poe(QStringLiteral("QRLblSangriaDinheiro"), milhar(m_tela.valor(Caixinha::SangDin)));
    poe(QStringLiteral("QRLblPgtoCartao"), milhar(m_tela.valor(Caixinha::CartaoDebito)));
    poe(QStringLiteral("QRLblSangriaCheque"), milhar(m_tela.valor(Caixinha::SangChe)));
    poe(QStringLiteral("QRLblPgtoCredito"), milhar(m_tela.valor(Caixinha::PgtoCredito)));
    poe(QStringLiteral("QRLblTrocas"), simples(q.trocas));
    poe(QStringLiteral("QRLblTotalDebito"), milhar(q.totalDebitos));
    poe(QStringLiteral("QRLblSaldoDinheiro"), milhar(q.saldoDinheiro));
    // The cheque balance is taken ready-made from the screen's totals, while the cash balance
    // above comes from quadroFolha.
    poe(QStringLiteral("QRLblSaldoCheque"), milhar(m_tela.saldoCheque));

    // The brand lists, one line per brand, then "Total" and the four kinds under them.
    double altura = 7 + 15 * Linha;
    for (int k = 0; k < 2; ++k) {
        const QString s = k == 0 ? QString() : QStringLiteral("Recebimento");
        const auto& lista = k == 0 ? a.totaisCartoes : a.totaisCartoesRecebimento;
        const auto& tipos = k == 0 ? a.vendasCartao : a.recebimentosCartao;
        QStringList nomes, valores;
        Currency total;
        for (const auto& t : lista) {
            nomes << NomeProprio(t.cartao);
            valores << simples(t.valorTotal);
            // Summed from the same list that is printed, so the Total line equals the brand lines
            // above it.
            total += t.valorTotal;
        }
        // An empty list still takes up one line, which puts Total at 11.2. With three brands the
        // list is 12.6 high and Total is at 19.6.
        const double alturaLista = qMax<double>(1, lista.size()) * Linha;
        const auto moveY = [&b](const QString& nome, double y, double h) {
            if (Elemento* e = b.elemento(nome)) {
                // moveTop shifts the rectangle without resizing it, and setHeight then moves the
                // bottom edge alone, so x and width stay as laid out.
                e->ret.moveTop(y);
                e->ret.setHeight(h);
            }
        };
        poe(QStringLiteral("QRMemoCartoes") + s, nomes.join(QLatin1Char('\n')));
        poe(QStringLiteral("QRMemoValores") + s, valores.join(QLatin1Char('\n')));
        moveY(QStringLiteral("QRMemoCartoes") + s, 7, alturaLista);
        moveY(QStringLiteral("QRMemoValores") + s, 7, alturaLista);
        double y = 7 + alturaLista;
        moveY(QStringLiteral("QRLblTotalCartoesRot") + s, y, Linha);
        moveY(QStringLiteral("QRLblTotalCartoes") + s, y, Linha);
        poe(QStringLiteral("QRLblTotalCartoes") + s, simples(total));
        // One line for Total plus half a line of space. With three brands the heading lands at
        // 25.9 and the four kinds at 30.1, 34.3, 38.5 and 42.7.
        y += Linha * 1.5;
        moveY(QStringLiteral("QRLblTipoPgto") + s, y, Linha);
        for (int t = 0; t < 4; ++t) {
            y += Linha;
            moveY(QStringLiteral("QRLblTipoRot%1").arg(t + 1) + s, y, Linha);
            moveY(QStringLiteral("QRLblTipo%1").arg(t + 1) + s, y, Linha);
            poe(QStringLiteral("QRLblTipo%1").arg(t + 1) + s, simples(tipos[t]));
        }
        // The height starts at 70, enough for the debit column, whose last row ends at 65.8. Eight
        // brands need 68.9 and fit; nine need 73.1 and make the band taller.
        altura = qMax(altura, y + Linha + 1);
    }
    b.altura = altura;
}

// ---------------------------------------------------------------------------------------------

TFrmRelMovCaixa::TFrmRelMovCaixa(const Cabecalho& c, const QSqlDatabase& db, QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelMovCaixa"));
    setWindowTitle(QStringLiteral("Relatório da movimentação do caixa"));
    // Values other than 1 and 2 mean no filter, both in this title and in the query below.
    const QString titulo = c.filtro == 1   ? QStringLiteral("Relatório do cofre (Somente Crédito)")
                           : c.filtro == 2 ? QStringLiteral("Relatório do cofre (Somente Débito)")
                                           : QStringLiteral("Relatório do cofre");
    QRMdRel.titulo = titulo;
    QRLblTitulo->texto = titulo;
    QRMdRel.imprimeVazio = true;

    QString sql = QStringLiteral("SELECT cdCodigo, dtData, dsHistorico, vlValor, dsTipo, dsFlag FROM MovCaixa WHERE ");
    // Optional conditions end in "AND" because the date range always follows them. The binding
    // code further down repeats the same tests, so that a parameter is bound exactly when its
    // placeholder is in the text. With filtro 2 and especie 1 the query holds both, bound to "D"
    // and "Dinheiro".
    if (c.filtro == 1 || c.filtro == 2)
        sql += QStringLiteral("dsTipo = :tipo AND ");
    if (c.especie == 1 || c.especie == 2)
        sql += QStringLiteral("dsFlag = :flag AND ");
    // The order matters for more than looks: the running balance is built up in the order of these
    // rows. cdCodigo settles the order within one date. Both ends of the period are included.
    sql += QStringLiteral("dtData >= :dtData1 AND dtData <= :dtData2 ORDER BY dtData NULLS FIRST, cdCodigo");
    zv::db::Consulta q(db, sql);
    if (c.filtro == 1 || c.filtro == 2)
        q.param(QStringLiteral("tipo"), c.filtro == 1 ? QStringLiteral("C") : QStringLiteral("D"));
    if (c.especie == 1 || c.especie == 2)
        q.param(QStringLiteral("flag"), c.especie == 1 ? QStringLiteral("Dinheiro") : QStringLiteral("Cheque"));
    q.param(QStringLiteral("dtData1"), c.inicio).param(QStringLiteral("dtData2"), c.fim);
    q.executa();
    QList<QVariantList> dados;
    // The result is read completely into memory, so printing does not go back to the query.
    while (q.proxima())
        dados.append({q.valor(0).toLongLong(), zv::db::momentoDe(q.valor(1)).date(), q.valor(2).toString(),
                      zv::Currency::deVariant(q.valor(3)).paraDouble(), q.valor(4).toString(), q.valor(5).toString()});
    QRMdRel.defineDados(Dados({QStringLiteral("Código"), QStringLiteral("Data"), QStringLiteral("Histórico"),
                               QStringLiteral("Valor"), QStringLiteral("Tipo"), QStringLiteral("Flag")},
                              dados));

    const double l = QRMdRel.larguraUtil();
    const QString dia = QStringLiteral("dd/MM/yyyy");
    Banda& cab = QRMdRel.banda(TipoBanda::Titulo, 14);
    cab.texto(0, 1, 80, 5, QStringLiteral("Período: ") + c.inicio.toString(dia) + QStringLiteral(" a ") + c.fim.toString(dia))
        .chamado(QStringLiteral("QRLblPeriodo"));
    // The three balances are the page's own texts and are not computed from the listed rows, so
    // they need not equal the totals at the foot.
    cab.texto(0, 7, 60, 5, QStringLiteral("Dinheiro: ") + c.dinheiro).chamado(QStringLiteral("QRLblDinheiro"));
    cab.texto(62, 7, 60, 5, QStringLiteral("Saldo Cheque: ") + c.cheque).chamado(QStringLiteral("QRLblCheque"));
    cab.texto(124, 7, l - 124, 5, QStringLiteral("Saldo Atual: ") + c.saldoAtual).chamado(QStringLiteral("QRLblSaldoAtual"));

    Banda& colunas = QRMdRel.banda(TipoBanda::CabecalhoColunas, 7);
    // Width of each of the three money columns, which are placed from the right edge. With l = 190
    // credit starts at 118, debit at 142 and balance at 166, leaving 59 for the history. The
    // detail band repeats these expressions, so change both together.
    const double v = 24;
    colunas.texto(0, 1, 20, 5, QStringLiteral("Data")).negrito();
    colunas.texto(21, 1, l - 21 - 20 - 18 - 3 * v, 5, QStringLiteral("Histórico")).negrito();
    colunas.texto(l - 3 * v - 38, 1, 20, 5, QStringLiteral("Lançamento")).negrito();
    colunas.texto(l - 3 * v - 18, 1, 18, 5, QStringLiteral("Espécie")).negrito();
    colunas.texto(l - 3 * v, 1, v, 5, QStringLiteral("Crédito")).negrito().aDireita();
    colunas.texto(l - 2 * v, 1, v, 5, QStringLiteral("Débito")).negrito().aDireita();
    colunas.texto(l - v, 1, v, 5, QStringLiteral("Saldo")).negrito().aDireita();
    colunas.linha(0, 6.5, l, 6.5);

    Banda& det = QRMdRel.banda(TipoBanda::Detalhe, 4.5);
    det.nome = QStringLiteral("QRBand1");
    det.campo(0, 0, 20, 4.5, QStringLiteral("Data")).comMascara(QStringLiteral("dd/mm/yyyy"));
    det.campo(21, 0, l - 21 - 20 - 18 - 3 * v, 4.5, QStringLiteral("Histórico"));
    det.campo(l - 3 * v - 38, 0, 20, 4.5, QStringLiteral("Código"));
    det.campo(l - 3 * v - 18, 0, 18, 4.5, QStringLiteral("Flag"));
    det.texto(l - 3 * v, 0, v, 4.5, QString()).aDireita().chamado(QStringLiteral("QRLblCredito"));
    det.texto(l - 2 * v, 0, v, 4.5, QString()).aDireita().chamado(QStringLiteral("QRLblDebito"));
    det.texto(l - v, 0, v, 4.5, QString()).aDireita().chamado(QStringLiteral("QRLblSaldo"));
    det.antesDeImprimir = [this](Banda& b, const Registro& r) {
        // Rounds before adding, so the balance is the sum of the amounts as printed: two rows of
        // 10.004 print 10.00 each and give 20.00, not 20.01.
        const Currency valor = Currency::deDouble(r.valor(QStringLiteral("Valor")).toDouble()).arredondaFormatado(2);
        // Anything other than exactly "C" is treated as a debit, an empty type included.
        const bool credito = r.valor(QStringLiteral("Tipo")).toString() == QLatin1String("C");
        // Balance and side total move together, so m_saldo equals m_creditos - m_debitos after
        // each row. Credit 100.00, debit 130.00 and credit 50.00 give balances of 100.00, -30.00
        // and 20.00, with totals of 150.00 and 130.00.
        if (credito) {
            m_saldo += valor;
            m_creditos += valor;
        } else {
            m_saldo -= valor;
            m_debitos += valor;
        }
        b.elemento(QStringLiteral("QRLblCredito"))->texto = credito ? simples(valor) : QString();
        b.elemento(QStringLiteral("QRLblDebito"))->texto = credito ? QString() : simples(valor);
        Elemento* saldo = b.elemento(QStringLiteral("QRLblSaldo"));
        saldo->texto = simples(m_saldo);
        // Black is set explicitly because the element is reused; otherwise one negative row would
        // leave the later ones red. Zero prints black.
        saldo->cor = m_saldo < Currency() ? QColor(Qt::red) : QColor(Qt::black);
        return true;
    };

    Banda& resumo = QRMdRel.banda(TipoBanda::Resumo, 9);
    resumo.nome = QStringLiteral("QRBand2");
    resumo.linha(0, 0.5, l, 0.5);
    resumo.texto(0, 2, 30, 5, QStringLiteral("Totais")).negrito();
    // The foot reads as an equation, credits - debits = balance, so its parts do not stand under
    // the money columns, except for the balance.
    resumo.texto(l - 3 * v - 30, 2, 30, 5, QString()).aDireita().chamado(QStringLiteral("QRLblTotalCredito"));
    resumo.texto(l - 3 * v, 2, 6, 5, QStringLiteral("-")).centralizado();
    resumo.texto(l - 3 * v + 6, 2, v + 6, 5, QString()).aDireita().chamado(QStringLiteral("QRLblTotalDebito"));
    resumo.texto(l - 2 * v + 13, 2, 6, 5, QStringLiteral("=")).centralizado();
    resumo.texto(l - v, 2, v, 5, QString()).aDireita().negrito().chamado(QStringLiteral("QRLblSaldoFinal"));
    resumo.antesDeImprimir = [this](Banda& b, const Registro&) {
        b.elemento(QStringLiteral("QRLblTotalCredito"))->texto = milhar(m_creditos);
        b.elemento(QStringLiteral("QRLblTotalDebito"))->texto = milhar(m_debitos);
        Elemento* f = b.elemento(QStringLiteral("QRLblSaldoFinal"));
        f->texto = milhar(m_saldo);
        f->cor = m_saldo < Currency() ? QColor(Qt::red) : QColor(Qt::black);
        return true;
    };
}

// Printing again without this would open at the last balance: a book ending at 20.00 would end at
// 40.00 the second time, with both totals doubled.
void TFrmRelMovCaixa::QRMdRelBeforePrint()
{
    // Every pass starts the running balance and the totals at zero (not at the balance before).
    m_saldo = m_creditos = m_debitos = Currency();
}

#include "moc_RelCaixa.cpp"
