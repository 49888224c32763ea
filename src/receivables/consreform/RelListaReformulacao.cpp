/*
 * Lays out the printed list of renegotiations of a period. The constructor loads all the rows
 * first and then describes the bands: column titles, a group per person, a group per launch and
 * origin inside it, and a detail line per instalment. The groups rely on the order in which
 * listaReformulacoes delivers the rows, so sorting and grouping must change together.
 */
#include "receivables/consreform/RelListaReformulacao.h"

#include "platform/text/Utf8.h"
#include "receivables/consreform/ConsultaReformulacao.h"

#include <QDateTime>

using namespace zv::rel;
using zv::u8;

TFrmRelListaReformulacao::TFrmRelListaReformulacao(const QDate& dtini, const QDate& dtfin, QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelListaReformulacao"));
    setWindowTitle(u8("Reformulação do financeiro"));
    QRMdRel.titulo = u8("Lista das Reformulações do financeiro");
    QRLblTitulo->texto = u8("Lista das Reformulações do financeiro");
    QRMdRel.defineDados(zv::receber::consreform::listaReformulacoes(db(), dtini, dtfin));

    // The last column and the rule under the titles stretch to the usable width, while the other
    // positions are fixed. With 190 mm the value column gets 190 - 174 = 16 mm.
    const double l = QRMdRel.larguraUtil();
    // Columns (mm from the left margin).
    const double xLanc = 4, xDoc = 30, xEmi = 62, xVen = 84, xParc = 106, xCarta = 134, xData = 152, xValor = 174;

    // Two lines of titles: the person, then the launch and its instalments.
    Banda& titulos = QRMdRel.banda(TipoBanda::CabecalhoColunas, 12);
    titulos.texto(0, 0.5, 20, 5, u8("CÓDIGO ")).negrito();
    titulos.texto(20, 0.5, 60, 5, u8("CLIENTE")).negrito();
    titulos.texto(xLanc, 6, 24, 5, u8("Lançamento")).negrito();
    titulos.texto(xDoc, 6, 30, 5, u8("Documento")).negrito();
    titulos.texto(xEmi, 6, 22, 5, u8("Emissão")).negrito();
    titulos.texto(xVen, 6, 22, 5, u8("Vencimento")).negrito();
    titulos.texto(xParc, 6, 26, 5, u8("Valor  Parcela")).aDireita().negrito();
    titulos.texto(xCarta, 6, 16, 5, u8("N° Carta")).aDireita().negrito();
    titulos.texto(xData, 6, 22, 5, u8("Data ")).negrito();
    titulos.texto(xValor, 6, l - xValor, 5, u8("Valor")).aDireita().negrito();
    titulos.linha(0, 11.5, l, 11.5);

    // The group follows the code and not the name, so two persons with the same name get separate
    // headings.
    Grupo& pessoa = QRMdRel.grupo(QStringLiteral("cdPessoa"));
    Banda& cp = pessoa.cabecalho(6);
    cp.campo(0, 0.5, 18, 5, QStringLiteral("cdPessoa")).negrito();
    cp.campo(20, 0.5, l - 20, 5, QStringLiteral("nmPessoa")).negrito();

    using zv::receber::consreform::OrigemLista;
    // The column holds the enum as an integer, and this turns it back. The numbers of OrigemLista
    // must therefore stay the same on both sides.
    const auto origem = [](const Registro& r) { return OrigemLista(r.valor(QStringLiteral("origem")).toInt()); };
    // A group per launch and origin; each cash line of a renegotiated launch heads the instalments
    // listed with it, so the value in its heading is its own.
    Grupo& lancto = QRMdRel.grupo([origem](const Registro& r) {
        // Created instalments of launch 000042 of person 15 give "15|B|000042|3". The origin is
        // part of the key because a launch can have both renegotiated instalments and cash lines,
        // which need separate headings.
        QString chave = r.valor(QStringLiteral("cdPessoa")).toString() + QLatin1Char('|') + r.valor(QStringLiteral("dsstatus")).toString()
                        + QLatin1Char('|') + r.valor(QStringLiteral("dslancamento")).toString() + QLatin1Char('|')
                        + QString::number(int(origem(r)));
        // The moment with milliseconds and the value tell two receipts of the same launch apart,
        // even when both were made on one day.
        if (origem(r) == OrigemLista::LinhaDeCaixa)
            chave += QLatin1Char('|') + r.valor(QStringLiteral("dtCarta")).toDateTime().toString(Qt::ISODateWithMs) + QLatin1Char('|')
                     + r.valor(QStringLiteral("vlvalor")).toString();
        return QVariant(chave);
    });
    Banda& cl = lancto.cabecalho(5);
    cl.campo(xLanc, 0, 24, 5, QStringLiteral("dslancamento")).chamado(QStringLiteral("QrLancamento"));
    // The cash lines belong to a renegotiated launch: they are not a document the renegotiation made.
    cl.calculado(xDoc, 0, 80, 5, [origem](const Registro& r) {
          // Just two texts for three origins: renegotiated instalments and cash lines share the
          // second.
          return QVariant(origem(r) == OrigemLista::ResultadoDaCarta ? u8("Documento resultado da reformulação")
                                                                     : u8("Documento Reformulado"));
      }).chamado(QStringLiteral("QrTipoDocumento")).negrito();
    // The launch value stands in the heading and not in the detail, because the rows of a group
    // repeat it. It prints once per launch or cash line.
    cl.campo(xValor, 0, l - xValor, 5, QStringLiteral("vlvalor")).comMascara(QStringLiteral("#,##0.00")).aDireita();

    Banda& d = QRMdRel.banda(TipoBanda::Detalhe, 5);
    d.campo(xDoc, 0, 30, 5, QStringLiteral("dsDocumento"));
    d.campo(xEmi, 0, 22, 5, QStringLiteral("dtEmissao")).comMascara(QStringLiteral("dd/mm/yyyy"));
    d.campo(xVen, 0, 22, 5, QStringLiteral("dtvencimento")).comMascara(QStringLiteral("dd/mm/yyyy"));
    d.campo(xParc, 0, 26, 5, QStringLiteral("ValorParcela")).comMascara(QStringLiteral("#,##0.00")).aDireita();
    d.calculado(xCarta, 0, 16, 5, [](const Registro& r) {
         // Cash lines and created instalments carry 0 here, and the column stays blank for them
         // instead of printing a zero.
         const int n = r.valor(QStringLiteral("nrCarta")).toInt();
         return n > 0 ? QVariant(QString::number(n)) : QVariant(QString());
     }).aDireita();
    d.calculado(xData, 0, 22, 5, [](const Registro& r) {
         // The test is on the number and not on the date: rows without a letter also fill dtCarta,
         // with the cash moment or the emission, and that must not appear as a letter's date.
         return r.valor(QStringLiteral("nrCarta")).toInt() > 0
             ? QVariant(r.valor(QStringLiteral("dtCarta")).toDate().toString(QStringLiteral("dd/MM/yyyy")))
             : QVariant(QString());
     });
}

#include "moc_RelListaReformulacao.cpp"
