/*
 * Computes and prints a four-section statement of sales and receipts by means of payment.
 * calcula() runs the section queries and adds their rows into a value set; the form's constructor
 * places one named label per line, starting at "0,00"; mostra() finds those labels by name and
 * writes the amounts. The label tables serve both the constructor and mostra(), so their order and
 * length tie the layout to the values. The fourth section has no query and is derived from the
 * other three.
 */
#include "payables/comissao/RelExtratoComissao.h"

#include "payables/comissao/ConsultasComissaoGrupo.h"
#include "platform/report/Mascara.h"

using namespace zv::rel;

namespace {

struct Rotulo {
    const char* legenda;
    const char* meio; // upper-cased means of payment
};
// The value labels of sections 1 to 3, in order.
const Rotulo Secao1[] = {{"Dinheiro", "DINHEIRO"}, {"Cheque a vista", "CH A VISTA"}, {"Depósito Bancário", "DEPÓST BANCÁRIO"},
                         {"Crédito", "CREDITO"}};
// Keys must match the query's text after upper-casing; the caption may differ, as "Carteira" does
// from "VEND PRAZO".
const Rotulo Secao2[] = {{"Cheque a prazo", "CH A PRAZO"}, {"Cartão", "CARTÃO"}, {"Carteira", "VEND PRAZO"},
                         {"Tickets Alimentação", "TICKET"}};
const Rotulo Secao3[] = {{"Dinheiro", "DINHEIRO"}, {"Cheque a vista", "CH A VISTA"}, {"Cheque a prazo", "CH A PRAZO"},
                         {"Depósito Bancário", "DEPÓST BANCÁRIO"}, {"Depósito Bancário Cartões", "DEPÓST CARTÃO"}};

// Indices come in from zero and names count from one: section 1, index 0 is QrlValor1_1.
QString nomeValor(int secao, int i)
{
    return QStringLiteral("QrlValor%1_%2").arg(secao).arg(i + 1);
}

QString dinheiroTexto(zv::Currency v)
{
    return formata(v.paraDouble(), QStringLiteral("#,##0.00"));
}

} // namespace

ValoresExtratoComissao ValoresExtratoComissao::calcula(const QSqlDatabase& db, const zv::pagar::FiltroComissaoGrupo& f)
{
    ValoresExtratoComissao v;
    const auto consultas = zv::pagar::consultasExtratoComissao(f);
    // The query's position selects the section, so the list may hold at most the three sections
    // that the arrays have room for.
    for (size_t s = 0; s < consultas.size(); ++s) {
        auto q = consultas[s].cria(db);
        q->executa();
        while (q->proxima()) {
            const zv::Currency valor = zv::Currency::deVariant(q->valor(1));
            v.meios[s][q->valor(0).toString().toUpper()] += valor;
            // Counts each row, also one whose means has no label, so a section total can exceed
            // the sum of its printed lines.
            v.totais[s] += valor;
        }
    }
    return v;
}

TFrmExtratoComissao::TFrmExtratoComissao(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmExtratoComissao"));
    setWindowTitle(QStringLiteral("Vendas e recebimentos das vendas do vendedor"));
    QRMdRel.titulo = QStringLiteral("Vendas e recebimentos das vendas do vendedor");
    const double l = QRMdRel.larguraUtil();

    Banda& t = QRMdRel.banda(TipoBanda::Titulo, 190);
    t.nome = QStringLiteral("QRBand1");
    t.texto(0, 1, l, 7, QStringLiteral("Vendas e recebimentos das vendas do vendedor")).negrito().tamanhoFonte(11)
        .centralizado().chamado(QStringLiteral("QRLabel1"));
    QrlDados = &t.texto(0, 9, l, 5, QString()).negrito().chamado(QStringLiteral("QrlDados"));

    double y = 18;
    // Draws one section at the running height y and moves y on: 7 for the heading, 5.5 per line
    // and 10 for the subtotal, so section 1 takes y from 18 to 57.
    const auto secao = [&](int n, const char* titulo, const Rotulo* rotulos, int quantos) {
        t.texto(0, y, l, 6, QString::fromUtf8(titulo)).negrito().tamanhoFonte(10);
        y += 7;
        for (int i = 0; i < quantos; ++i) {
            t.texto(10, y, 70, 5, QString::fromUtf8(rotulos[i].legenda) + QStringLiteral(":"));
            t.texto(85, y, 35, 5, QStringLiteral("0,00")).aDireita().chamado(nomeValor(n, i));
            y += 5.5;
        }
        t.linha(85, y, 120, y);
        t.texto(10, y + 1, 70, 5, QStringLiteral("Total Parcial:")).negrito();
        t.texto(85, y + 1, 35, 5, QStringLiteral("0,00")).negrito().aDireita().chamado(QStringLiteral("Total Parcial_%1").arg(n));
        y += 10;
    };
    secao(1, "1 - Vendas a Vista", Secao1, 4);
    secao(2, "2 - Vendas a Prazo", Secao2, 4);
    secao(3, "3 - Recebimentos das Vendas a Prazo", Secao3, 5);
    const Rotulo secao4[] = {{"Vendas a vista", ""}, {"Recebimentos", ""}, {"Vendas Cheque a Prazo", ""}};
    secao(4, "4 - Comissão no ato do recebimento", secao4, 3);
    // Replaces the provisional 190 with the height used: y ends at 174, giving 176.
    t.altura = y + 2;
}

void TFrmExtratoComissao::mostra(const ValoresExtratoComissao& v)
{
    const Rotulo* secoes[3] = {Secao1, Secao2, Secao3};
    // Must equal the lengths of the tables and the counts passed to the constructor's secao calls.
    const int quantos[3] = {4, 4, 5};
    for (int s = 0; s < 3; ++s) {
        for (int i = 0; i < quantos[s]; ++i)
            if (Elemento* e = QRMdRel.elemento(nomeValor(s + 1, i)))
                e->texto = dinheiroTexto(v.meios[size_t(s)].value(QString::fromUtf8(secoes[s][i].meio)));
        if (Elemento* e = QRMdRel.elemento(QStringLiteral("Total Parcial_%1").arg(s + 1)))
            e->texto = dinheiroTexto(v.totais[size_t(s)]);
    }
    // Same order as the captions in secao4: sales at sight, receipts, cheques on credit.
    const zv::Currency quarta[3] = {v.totais[0], v.totais[2], v.chequePrazo()};
    for (int i = 0; i < 3; ++i)
        if (Elemento* e = QRMdRel.elemento(nomeValor(4, i)))
            e->texto = dinheiroTexto(quarta[i]);
    if (Elemento* e = QRMdRel.elemento(QStringLiteral("Total Parcial_4")))
        e->texto = dinheiroTexto(v.total());
}

#include "moc_RelExtratoComissao.cpp"
