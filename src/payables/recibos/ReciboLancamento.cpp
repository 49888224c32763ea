/*
 * Prints the receipt of a ledger entry, either as a graphic page or as 40-column text. For the
 * page, the receipt's cash rows give the name, the means and the direction, and the direction then
 * selects the sentence, the signer and the balance; the amounts come from the caller's data. The
 * 40-column text takes another path: its wording is fixed and its means come from the caller's
 * amounts. Both read the receipt's items by number, so the receipt must be stored before printing.
 */
#include "payables/recibos/ReciboLancamento.h"

#include "frame/data/Conexoes.h"
#include "frame/data/FuncoesBanco.h"
#include "frame/session/Configuracao.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FuncoesTexto.h"
#include "payables/recibos/TextoRecibo40.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Mensagens.h"
#include "receivables/recibos/ReciboBaixa.h"
#include "receivables/recibos/Rel_Recibo.h"

using zv::Currency;

namespace zv::pagar {

namespace {

// The 40-column means lines of an expense, in the printed order.
struct MeioTexto {
    const char* nome;
    // Pointer to the amount's field, so one loop can read every means from the same data with
    // d.*valor.
    Currency DadosReciboLancamento::*valor;
};
// The labels share one width and are read as Latin-1, so they must stay free of UTF-8 accents to
// print correctly.
const MeioTexto kMeiosTexto[] = {
    {"Dinheiro.........: ", &DadosReciboLancamento::dinheiro}, {"Cheque a prazo...: ", &DadosReciboLancamento::chAprazo},
    {"Cartao...........: ", &DadosReciboLancamento::cartao},   {"Cheque a vista...: ", &DadosReciboLancamento::chAvista},
    {"Deposito bancario: ", &DadosReciboLancamento::deposito}, {"Boleto bancario..: ", &DadosReciboLancamento::boleto},
};

} // namespace

// Pix and transfer count only for income. With 100 in cash and 50 in pix the total is 150 when
// receita is set and 100 when it is not.
Currency totalReciboLancamento(const DadosReciboLancamento& d)
{
    Currency total = d.dinheiro + d.chAvista + d.chAprazo + d.deposito + d.boleto + d.cartao;
    if (d.receita)
        total += d.pix + d.transferencia;
    return total;
}

// Only reads the database and fills texts; it shows no message and leaves it to the caller to act
// on encontrado.
TextosReciboLancamento textosReciboLancamento(const QSqlDatabase& db, const DadosReciboLancamento& d, const QString& lojaNome)
{
    TextosReciboLancamento t;
    t.numero = QString::fromUtf8("Nº ") + QString::number(d.nrRecibo);

    // The receipt's cash rows in the order they were written: the printed name, the means and the direction.
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT C.cdPessoa, P.nmPessoa, C.dsExtenso, C.vlValor, J.nmRazao, C.dsDeb_Cred FROM Recibo R"
        " INNER JOIN Caixa C ON C.nrRecibo = R.nrRecibo INNER JOIN Pessoa P ON P.cdPessoa = C.cdPessoa"
        " LEFT JOIN P_Juridica J ON J.cdPessoa = P.cdPessoa WHERE R.nrRecibo = :N_RECIBO ORDER BY C.cdCaixa"));
    q.executa({{"N_RECIBO", d.nrRecibo}});
    QString meios;
    // The caller's person is only the fallback: the first cash row replaces it, and the creditor's
    // data and the balance below follow that person.
    int cdPessoa = d.cdPessoa;
    bool primeira = true;
    while (q.proxima()) {
        if (primeira) {
            cdPessoa = q.valor(0).toInt();
            const QString razao = texto(q.valor(4)).trimmed();
            // The legal name needs both the caller's request and a non-blank value; otherwise the
            // person's ordinary name prints.
            t.nome = d.razaoSocial && !razao.isEmpty() ? razao : texto(q.valor(1));
            t.direcao = texto(q.valor(5));
            primeira = false;
        }
        // Each means starts with a space, which separates it from the one before in the single
        // line of text.
        meios += QStringLiteral(" ") + texto(q.valor(2)) + QStringLiteral(": R$ ")
            + Currency::deVariant(q.valor(3)).formata(2);
    }
    // Found means that the receipt has items. Cash rows are not asked for, so a found receipt may
    // still lack name, means and direction.
    t.encontrado = zv::db::escalar(db, QStringLiteral("SELECT COUNT(*) FROM IteRecibo WHERE nrRecibo = :N_RECIBO"),
                                   {{"N_RECIBO", d.nrRecibo}})
                       .toInt()
        > 0;

    // The total comes from the caller's amounts, not from the sum of the cash rows listed in the
    // means line.
    const Currency total = totalReciboLancamento(d);
    t.valor = QStringLiteral("R$ ") + total.formata(2);
    t.extenso = extensoRecibo40(total);
    t.forma = QStringLiteral("Forma de Pagamento: ") + meios;

    // "C" is money the store received and "D" money it paid. With any other value, or no cash row,
    // the sentence stays empty and ImprimeRecibo keeps the text the form already has.
    if (t.direcao == QLatin1String("C")) {
        t.texto = d.observacao.isEmpty()
            ? QStringLiteral("Recebi(emos) de(a) ") + t.nome
                + QString::fromUtf8(", a importância líquida acima discriminada. Para clareza firmo o presente.")
            : QStringLiteral("Recebi(emos) de(a) ") + t.nome
                + QString::fromUtf8(" , a importância líquida acima discriminada. Correspondente à ") + d.observacao
                + QStringLiteral(".Para clareza firmo o presente.");
    } else if (t.direcao == QLatin1String("D")) {
        t.texto = QStringLiteral("Recebi(emos) de(a) ") + lojaNome
            + QString::fromUtf8(" a importância líquida acima discriminada. Para clareza firmo o presente.");
        // On money paid the note goes to its own field, as this sentence has no room for it, and
        // only when the entry is not income.
        if (!d.receita)
            t.obs = d.observacao;
        const zv::receber::AssinanteRecibo a = zv::receber::assinanteCredor(db, cdPessoa, t.nome);
        t.assinante = a.nome;
        t.cgcAssinante = a.documento;
        t.endAssinante = a.endereco;
    }
    // Money paid counts the person's payables; money received the receivables.
    const auto lado = t.direcao == QLatin1String("D") ? zv::receber::LadoSaldo::Pagar : zv::receber::LadoSaldo::Receber;
    t.restante = QStringLiteral("Saldo devedor: R$ ") + zv::receber::saldoDevedor(db, cdPessoa, lado).formata();
    return t;
}

// Texts and items are gathered first, so a receipt without items ends in an error message before
// any paper question is asked.
void ImprimeRecibo(QWidget* tela, const DadosReciboLancamento& d)
{
    const QSqlDatabase db = ConexaoAtual();
    // The form must exist before the texts are built, because the store's name is taken from its
    // label.
    TFrmRel_Recibo rel(tela);
    const TextosReciboLancamento t = textosReciboLancamento(db, d, rel.QRLblEmpresa->texto);
    zv::rel::Dados itens = zv::receber::itensRecibo(db, QString::number(d.nrRecibo));
    if (!t.encontrado) {
        mensagens().erro(QString::fromUtf8("Nenhum recibo encontrado com esse n°!"));
        return;
    }
    if (!d.receita) {
        // Yes gives a half page of 140 mm, No a full one of 297 mm.
        rel.defineAltura(mensagens().pergunta(QStringLiteral("Imprimir em meia folha?")) ? 140 : 297);
    } else if (zv::db::escalar(db, QStringLiteral("SELECT COUNT(*) FROM IteRecibo WHERE nrRecibo = :N_RECIBO"),
                               {{"N_RECIBO", d.nrRecibo}})
                       .toInt()
                   > 6
               && ConfiguracaoLoja().atual(db)->comprovanteLaser80()) {
        // Here the question is the reverse, so Yes gives 297. It is asked only for income with
        // more than six items on an installation with comprovanteLaser80; otherwise the form keeps
        // its own height.
        rel.defineAltura(mensagens().pergunta(QStringLiteral("Imprimir em uma folha inteira?")) ? 297 : 140);
    }
    rel.QRLblNr->visivel = true;
    rel.QRLblNr->texto = t.numero;
    rel.QRLabel13->texto = EstadoLogin().dsCidade;
    // The date is the workstation's current day, not one read from the stored receipt.
    rel.QRlblData->texto = zv::db::Relogio::agoraEstacao().date().toString(QStringLiteral("dd/MM/yyyy"));
    // Only the visibility changes. The labels keep their texts, which are still used below when
    // the store signs.
    rel.QRLblEmpresa->visivel = rel.QRLblCGC->visivel = rel.QRLblEndereco->visivel = false;
    // The store signs unless the receipt is of money paid, when the creditor does.
    if (t.direcao == QLatin1String("D"))
        rel.defineAssinante(t.assinante, t.cgcAssinante, t.endAssinante);
    else
        rel.defineAssinante(rel.QRLblEmpresa->texto, rel.QRLblCGC->texto, rel.QRLblEndereco->texto);
    // Empty texts are not copied, so they do not wipe what the form's fields already hold.
    if (!t.texto.isEmpty())
        rel.QRETexto->texto = t.texto;
    if (!t.obs.isEmpty())
        rel.QRLblObs->texto = t.obs;
    rel.QRLblValor->texto = t.valor;
    rel.QREExtenso->texto = t.extenso;
    rel.QrlForma->texto = t.forma;
    rel.QrlRestante->texto = t.restante;
    // The items are moved into the form; itens must not be used after this.
    rel.defineItens(std::move(itens));
    rel.Preview();
}

// Always worded as money paid by the store: the logged-in company is named as payer, and the cash
// rows' direction is not consulted.
QStringList textoRecibo40(const DadosReciboLancamento& d)
{
    const QString branco = QStringLiteral(" ");
    QStringList l;
    l << CabecalhoCupom() << branco;
    l << linhaNumeroRecibo40(QString::number(d.nrRecibo),
                             zv::db::Relogio::dataExecucao().toString(QStringLiteral("dd/MM/yyyy")));
    l << branco;
    // Adds the same six means that kMeiosTexto lists, so the amount in words matches the lines
    // printed below.
    const QString extenso = extensoRecibo40(d.dinheiro + d.chAprazo + d.cartao + d.chAvista + d.deposito + d.boleto);
    if (!extenso.isEmpty())
        l << extenso;
    l << branco << branco;
    l << QStringLiteral("Recebi(emos) de(a) ") + EstadoLogin().nmEmpresa;
    l << QStringLiteral(" , a importancia liquida acima discriminada.");
    l << QStringLiteral("Correspondente ao Recebimento de Titulo(s), para");
    l << QStringLiteral("clareza firmo o presente.") << branco;
    l << centro40(QStringLiteral("FORMA DE PAGAMENTO: "));
    // Only means above zero get a line: with cash 100 and card 0, just "Dinheiro" appears.
    for (const MeioTexto& m : kMeiosTexto)
        if ((d.*m.valor) > Currency())
            l << centro40(QString::fromLatin1(m.nome) + (d.*m.valor).formata(2));
    // The "Obs: " line prints even when the note is empty.
    l << branco << QStringLiteral("Obs: ") + d.observacao;
    l << linhasItensRecibo40(itensRecibo40(ConexaoAtual(), d.nrRecibo));
    l << branco << centro40(QStringLiteral("Documento sem valor fiscal")) << branco;
    l << linhasAssinaturaRecibo40(false);
    l << linhaUsuarioAtualRecibo40();
    l << branco << branco << branco;
    l << corteRecibo40();
    return l;
}

// The widget is accepted but not used, as this path asks the user nothing.
void ImprimeRecibo40(QWidget*, const DadosReciboLancamento& d)
{
    imprimeLinhasRecibo40(textoRecibo40(d));
}

} // namespace zv::pagar
