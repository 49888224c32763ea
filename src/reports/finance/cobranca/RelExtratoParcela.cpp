/*
 * Turns the chosen installments and the heading texts into the statement letter. The constructor
 * sums the balances, converts the lines to rows of ready-made text, and lays out a title band, one
 * detail line per installment and a closing band with the total and the signature. Preview then
 * shows the finished report. The numbers are formatted before they reach the report, so the
 * printed total comes from the lines themselves and not from the report's rows.
 */
#include "reports/finance/cobranca/RelExtratoParcela.h"

using namespace zv::rel;
using namespace zv::relfinanceiro;

namespace zv::relfinanceiro::cobranca {

TfrmRelExtratoParcela::TfrmRelExtratoParcela(const Cabecalho& c, const QList<LinhaExtrato>& linhas)
{
    QRMdRel.titulo = QStringLiteral("Extrato de duplicatas");
    // With side margins of 10, the 210 wide page leaves a usable width of 190. The last column, at
    // 160 with width l - 160, is then 30 wide like the other two amounts.
    QRMdRel.definePapel(QSizeF(210, 260));
    QRMdRel.margens = QMarginsF(10, 0, 10, 0);
    QRMdRel.imprimeVazio = true;
    const double l = QRMdRel.larguraUtil();

    // Summed from the numeric balances before they become text, so the formatting of the rows
    // cannot alter the total.
    const zv::Currency total = somaSaldos(linhas);
    QList<QVariantList> dados;
    for (const LinhaExtrato& x : linhas) {
        // The amounts print from the numbers kept with each line, whatever their size.
        dados.append({x.prevenda.trimmed(), x.documento, x.vencimento.toString(QStringLiteral("dd/MM/yyyy")), x.valor.formata(2),
                      x.saldo.formata(2), x.total.formata(2)});
    }
    // The names follow the order in which the values were appended above; changing one list
    // without the other would print values under the wrong heading.
    QRMdRel.defineDados(Dados({QStringLiteral("prevenda"), QStringLiteral("documento"), QStringLiteral("vencimento"),
                               QStringLiteral("valor"), QStringLiteral("saldo"), QStringLiteral("total")},
                              dados));

    Banda& t = QRMdRel.banda(TipoBanda::Titulo, 72);
    t.nome = QStringLiteral("QRBand1");
    t.texto(0, 4, l - 60, 7, c.empresa).tamanhoFonte(12).negrito().chamado(QStringLiteral("QRLblEmpresa"));
    t.texto(0, 11, l - 60, 5, c.cgc).tamanhoFonte(8).chamado(QStringLiteral("QRLblCgc"));
    t.texto(0, 16, l - 60, 5, c.endereco).tamanhoFonte(8).chamado(QStringLiteral("QRLblEndereco"));
    t.texto(l - 60, 4, 60, 5, c.cidade + QLatin1Char(' ') + c.data).aDireita().chamado(QStringLiteral("QRLblData"));
    t.texto(0, 24, l, 7, QStringLiteral("EXTRATO FINANCEIRO")).tamanhoFonte(14).negrito().centralizado().chamado(QStringLiteral("QRLabel1"));
    t.texto(0, 31, l, 5, QStringLiteral("*** Documento sem valor fiscal ***")).centralizado().chamado(QStringLiteral("QRLblDoc"));
    t.retangulo(0, 38, l, 18);
    t.texto(2, 40, l - 4, 6, c.linha1).chamado(QStringLiteral("QRLblLinha1"));
    t.texto(2, 47, l - 4, 6, c.linha2).chamado(QStringLiteral("QRLblLinha2"));
    // One table drives both the heading in the title band and the field in the detail band, so a
    // column that is moved or widened keeps the two aligned. Its coluna must be one of the names
    // given to defineDados.
    const struct { const char* titulo; const char* coluna; const char* nome; double x, w; bool direita; } cols[] = {
        {"Pre-venda", "prevenda", "QRMemoPrevenda", 0, 26, false},
        {"Documento", "documento", "QRMemoDocumento", 28, 40, false},
        {"Vencimento", "vencimento", "QRMemoVencimento", 70, 24, false},
        {"Valor da Parcela", "valor", "QRMemoValor", 96, 30, true},
        {"Saldo", "saldo", "QRMemoSaldo", 128, 30, true},
        {"Valor Total", "total", "QRMemoTotal", 160, l - 160, true},
    };
    Banda& d = QRMdRel.banda(TipoBanda::Detalhe, 5);
    d.nome = QStringLiteral("QRBand2");
    for (const auto& col : cols) {
        Elemento& titulo = t.texto(col.x, 62, col.w, 5, QString::fromUtf8(col.titulo)).negrito();
        Elemento& campo = d.campo(col.x, 0, col.w, 5, QString::fromLatin1(col.coluna)).chamado(QString::fromLatin1(col.nome));
        if (col.direita) {
            titulo.aDireita();
            campo.aDireita();
        }
    }

    Banda& r = QRMdRel.banda(TipoBanda::Resumo, 40);
    r.nome = QStringLiteral("QRBand3");
    // The rule runs from 128 to 158, exactly the width of the balance column, with the total
    // right-aligned below it in the same span.
    r.linha(128, 2, 158, 2);
    r.texto(96, 3, 30, 5, QStringLiteral("Total Deb. >>")).negrito();
    r.texto(128, 3, 30, 5, numeroGeral(total)).aDireita().negrito().chamado(QStringLiteral("QRLblTotal"));
    // The signature line is 80 wide around the middle of the page: with l = 190 it runs from 55 to
    // 135, and the signer's name is centred in the same span.
    r.linha(l / 2 - 40, 28, l / 2 + 40, 28);
    r.texto(l / 2 - 40, 29, 80, 5, c.assinante).centralizado().chamado(QStringLiteral("QRLblAssinante"));
}

bool TfrmRelExtratoParcela::Preview(QWidget* pai) { return QRMdRel.visualiza(pai); }

} // namespace zv::relfinanceiro::cobranca
