/*
 * Prints incoming and outgoing launches with their items, a footer per launch and a closing
 * summary. The constructor builds the bands and attaches callbacks that do the work while
 * printing. QRMdRelBeforePrint clears the counters, the launch header sums that launch's rows in
 * advance, and the footer and summary then show the accumulated members. The look-ups for names,
 * instalment notes and batches keep their answers in caches that live as long as the form.
 * TipoMovRelatorio and opcoesSaida decide at print time which optional lines appear.
 */
#include "sales/relatorios/RelEntSai.h"

#include "domain/documentos/OrdemItem.h"
#include "frame/session/CasasDecimais.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/TipoMovRelatorio.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Consulta.h"
#include "platform/report/Mascara.h"

#include <QColor>

using namespace zv::rel;
using zv::Currency;

namespace {

const QString Lanc = QStringLiteral("dsLancamento");

// Reads a column as text; the name goes through Latin-1, so plain ASCII column names are expected.
QString campoEntSai(const Registro& r, const char* coluna) { return r.valor(QString::fromLatin1(coluna)).toString(); }

// Statuses whose launches show their note instead of the salesman.
bool statusComObservacao(const QString& status)
{
    static const QStringList lista{QStringLiteral("K"), QStringLiteral("I"), QStringLiteral("6"), QStringLiteral("7"),
                                   QStringLiteral("S"), QStringLiteral("T"), QStringLiteral("+"), QStringLiteral("-"),
                                   QStringLiteral("J")};
    // Blanks around the status are ignored, but case counts: "K " matches and "k" does not.
    return lista.contains(status.trimmed());
}

// A batch as printed: number, a blank and the expiry date dd/mm/yyyy.
QString loteComValidade(const QVariant& lote, const QVariant& validade)
{
    // An expiry that cannot be read as a moment is printed as it was stored, only trimmed, so free
    // text is not lost. A null expiry leaves the number followed by a blank, which means the
    // result is never an empty string.
    QString data;
    const QDateTime m = zv::db::momentoDe(validade);
    if (m.isValid())
        data = m.date().toString(QStringLiteral("dd/MM/yyyy"));
    else
        data = validade.toString().trimmed();
    return lote.toString() + QLatin1Char(' ') + data;
}

} // namespace

const QStringList& TFrmRelEntSai::colunasDados()
{
    // The bands and callbacks below look values up by these names, so a column renamed here has to
    // be renamed there as well. The list is built once and handed out by reference.
    static const QStringList c{
        QStringLiteral("dsLancamento"), QStringLiteral("dsLancamento_1"), QStringLiteral("dtEmissao"),
        QStringLiteral("Dt_Efefiva_E_S"), QStringLiteral("cdProduto"), QStringLiteral("cdComissao"),
        QStringLiteral("dsCFOP"), QStringLiteral("dsCancelado"), QStringLiteral("cdFabricante"),
        QStringLiteral("nmProduto"), QStringLiteral("nrQtd"), QStringLiteral("vlValor"), QStringLiteral("vlDesconto"),
        QStringLiteral("dsReferencia"), QStringLiteral("vlUnitario"), QStringLiteral("vlUnitario_Bruto"),
        QStringLiteral("nrAliquotaICMS"), QStringLiteral("nrAliquotaIPI"), QStringLiteral("nmPessoa"),
        QStringLiteral("cdPessoa"), QStringLiteral("dsStatus"), QStringLiteral("nrValorIcms"), QStringLiteral("vlFrete"),
        QStringLiteral("vlIpi_Nota"), QStringLiteral("nrIcmsSub"), QStringLiteral("cdPaciente"),
        QStringLiteral("cdConvenio_H"), QStringLiteral("cdMedico"), QStringLiteral("nrLote"), QStringLiteral("vlAcrescimo"),
        QStringLiteral("ICFOP"), QStringLiteral("vlIcms_ST"), QStringLiteral("dtMaterial"), QStringLiteral("dsServico"),
        QStringLiteral("cdCliente"), QStringLiteral("cdIteLcto"), QStringLiteral("TOTAL_AJUSTE"), QStringLiteral("TOTALITEM"),
        QStringLiteral("dtDataHora"), QStringLiteral("dsObs"), QStringLiteral("dtCancelamento")};
    return c;
}

Currency TFrmRelEntSai::totalSemDesconto(double nrQtd, const QVariant& vlUnitarioBruto)
{
    // To the cent as a printed line shows it ("#,##0.00", halves away from zero).
    return (Currency::deVariant(vlUnitarioBruto) * nrQtd).arredondaFormatado(2);
}

double TFrmRelEntSai::percentualDesconto(Currency liquido, Currency bruto)
{
    // A launch with a gross of zero has no meaningful percentage, and dividing by it must be
    // avoided.
    if (bruto.ehZero())
        return 0;
    // A net of 90.00 on a gross of 120.00 gives 100 - 75 = 25. A net above the gross would come
    // out negative and is shown as 0, so a surcharge never prints as a discount.
    const double p = 100.0 - (liquido.paraDouble() / bruto.paraDouble()) * 100.0;
    return p < 0 ? 0 : p;
}

TFrmRelEntSai::TFrmRelEntSai(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelEntSai"));
    setWindowTitle(QStringLiteral("Relatório do Movimento "));
    QRMdRel.definePapel(Papel::Carta);
    QRMdRel.margens = QMarginsF(10, 2, 7, 12);
    QRMdRel.imprimeVazio = true;
    // The usable width is read only after paper and margins are set, because the positions below
    // are worked out from it; reading it earlier would lay the report out for another page.
    const double l = QRMdRel.larguraUtil();

    // The base header follows the margins of this form.
    QRShape1->ret.setWidth(l);
    QRLblTitulo->ret.setWidth(l - 4);
    // These elements keep their distance from the right edge: 195.9 is the width their inherited
    // positions assume, and the difference to this form's width is added to them.
    for (Elemento* e : {QRLblPagina, QRSysData1, QRSysData2})
        e->ret.moveLeft(e->ret.left() + (l - 195.9));
    QRLblPrograma->texto = QStringLiteral("Vorn  ->");

    // The height has to hold the two heading lines at 32 and 36.5 and the rule at 41.5.
    QRB1->altura = 42;
    // Builds one small bold heading and returns its address, so that headings changed later can be
    // kept in members. The text is read as UTF-8 because the captions carry accents.
    auto rot = [&](double x, double y, double w, const char* t, const char* nome, bool direita = false) {
        Elemento& e = QRB1->texto(x, y, w, 4.5, QString::fromUtf8(t)).negrito().tamanhoFonte(7).chamado(QString::fromLatin1(nome));
        if (direita)
            e.aDireita();
        return &e;
    };
    QRLabel4 = rot(2, 23, 18, "Período ->", "QRLabel4");
    QRLblPeriodo = &QRB1->texto(20, 23, 90, 4.5, QString()).tamanhoFonte(8).chamado(QStringLiteral("QRLblPeriodo"));
    rot(112, 23, 14, "Filtros:", "QRLabel30");
    QrlFiltros = &QRB1->texto(126, 23, l - 126, 4.5, QString()).tamanhoFonte(7).chamado(QStringLiteral("QrlFiltros"));
    QRLblSelecao = rot(2, 27.5, 40, "Seleção:", "QRLblSelecao");
    QRLblSelec = rot(42, 27.5, l - 42, "", "QRLblSelec");
    QRLblSelecao->visivel = QRLblSelec->visivel = false;

    // Launch line headings, then item line headings.
    const double y1 = 32, y2 = 36.5;
    rot(0, y1, 18, "Nº Lanc.", "QRLabel3");
    QRLabel2 = rot(18, y1, 60, "Cliente", "QRLabel2");
    QRLbData = rot(78, y1, 30, "Dt Emissão      Hora", "QRLbData");
    QRLabel13 = rot(108, y1, 18, "Recb/Said", "QRLabel13");
    QRLabel17 = rot(126, y1, 18, "Nº N F", "QRLabel17", true);
    rot(146, y1, 24, "Dt Cancelamento", "QRLabel1");
    QRLabel18 = rot(168, y1, 10, "ICMS R$", "QRLabel18", true);
    QRLabel19 = rot(178, y1, 10, "IPI R$", "QRLabel19", true);
    QRLabel20 = rot(188, y1, l - 188, "ICMS ST", "QRLabel20", true);
    rot(0, y2, 14, "Código", "QRLabel5");
    rot(14, y2, 24, "Referência", "QRLabel6");
    rot(38, y2, 50, "Descrição", "QRLabel7");
    QRLabel15 = rot(88, y2, 9, "ICMS%", "QRLabel15", true);
    QRLabel14 = rot(97, y2, 9, "IPI %", "QRLabel14", true);
    rot(106, y2, 16, "Quantd", "QRLabel8", true);
    rot(122, y2, 18, "Vl_Liquido", "QRLabel11b", true);
    rot(140, y2, 20, "Tot_Líquido", "QRLabel33", true);
    rot(160, y2, 18, "Vl_S_Desc", "QRLabel34", true);
    QRLabel27 = rot(178, y2, 9, "CFOP", "QRLabel27");
    QRLabel28 = rot(187, y2, l - 187, "Icms ST", "QRLabel28", true);
    QRLabel16 = rot(176, y1 - 4.5, l - 176, "Total Nota", "QRLabel16", true);
    QRB1->linha(0, 41.5, l, 41.5);
    // These headings start hidden and keep their place, so turning one on needs no new layout.
    for (Elemento* e : {QRLabel14, QRLabel15, QRLabel18, QRLabel19, QRLabel20, QRLabel28, QRLabel27})
        e->visivel = false;
    // The filter text wraps whole; the header's lines below it move down by what it takes beyond
    // its one line.
    QRB1->quebraEmpurrando(*QrlFiltros);

    // Launch group.
    QRGroup1 = &QRMdRel.grupo([](const Registro& r) {
        // The key joins launch number, customer and status, so the same number used for another
        // customer or status opens a group of its own. The customer passes through an integer,
        // which makes a null count as 0. somaDoLancamento compares this same key, so the group and
        // its totals cannot drift apart.
        return QVariant(campoEntSai(r, "dsLancamento") + QString::number(r.valor(QStringLiteral("cdCliente")).toLongLong())
                        + campoEntSai(r, "dsStatus"));
    });
    Banda& g = QRGroup1->cabecalho(5);
    g.nome = QStringLiteral("QRGroup1");
    // Giving a mask here also aligns the field to the right, as amounts need. Date fields are
    // therefore created without one and receive theirs afterwards through comMascara, which keeps
    // them on the left.
    auto campo = [](Banda& b, double x, double y, double w, const char* coluna, const char* nome, const QString& mascara = {}) {
        Elemento& e = b.campo(x, y, w, 4.5, QString::fromLatin1(coluna)).tamanhoFonte(7).chamado(QString::fromLatin1(nome));
        if (!mascara.isEmpty())
            e.comMascara(mascara).aDireita();
        return &e;
    };
    QRExpr1 = campo(g, 0, 0.5, 18, "dsLancamento", "QRExpr1");
    QRExpr1->negrito();
    QRExpr9 = campo(g, 18, 0.5, 60, "nmPessoa", "QRExpr9");
    g.quebraEmpurrando(*QRExpr9);
    // The issue date and the launch's time ("hh:mm:ss"), as both engines give them.
    QRExpr2 = &g.calculado(78, 0.5, 30, 4.5, [](const Registro& r) {
                    const QDateTime m = zv::db::momentoDe(r.valor(QStringLiteral("dtEmissao")));
                    const QDateTime h = zv::db::momentoDe(r.valor(QStringLiteral("dtDataHora")));
                    // Each half is left out when its value is not a valid moment, while the blank
                    // between them stays.
                    return QVariant((m.isValid() ? m.date().toString(QStringLiteral("dd/MM/yyyy")) : QString()) + QLatin1Char(' ')
                                    + (h.isValid() ? h.time().toString(QStringLiteral("hh:mm:ss")) : QString()));
                }).tamanhoFonte(7).chamado(QStringLiteral("QRExpr2"));
    QRExpr11 = campo(g, 108, 0.5, 18, "Dt_Efefiva_E_S", "QRExpr11");
    QRExpr11->comMascara(QStringLiteral("dd/mm/yyyy"));
    QRExpr19 = campo(g, 126, 0.5, 18, "dsLancamento_1", "QRExpr19");
    QRExpr19->aDireita();
    QRExpr24 = campo(g, 146, 0.5, 22, "dtCancelamento", "QRExpr24");
    QRExpr24->comMascara(QStringLiteral("dd/mm/yyyy"));
    QRExpr20 = campo(g, 168, 0.5, 10, "nrValorIcms", "QRExpr20", "#,##0.00");
    QRExpr21 = campo(g, 178, 0.5, 10, "vlIpi_Nota", "QRExpr21", "#,##0.00");
    QRExpr22 = campo(g, 188, 0.5, l - 188, "nrIcmsSub", "QRExpr22", "#,##0.00");
    // The text is only filled at print time, and the final position is set there too, since it
    // depends on whether the hospital line is present.
    QrlVendedor = &g.texto(18, 5, l - 18, 4.5, QString()).tamanhoFonte(7).chamado(QStringLiteral("QrlVendedor"));
    auto rotG = [&](double x, double w, const char* t, const char* nome) {
        return &g.texto(x, 9.5, w, 4.5, QString::fromUtf8(t)).negrito().tamanhoFonte(7).chamado(QString::fromLatin1(nome));
    };
    QRLabel22 = rotG(0, 14, "Paciente:", "QRLabel22");
    QrlPaciente = &g.texto(14, 9.5, 40, 4.5, QString()).tamanhoFonte(7).chamado(QStringLiteral("QrlPaciente"));
    QRLabel23 = rotG(54, 12, "Médico:", "QRLabel23");
    QrlMedico = &g.texto(66, 9.5, 40, 4.5, QString()).tamanhoFonte(7).chamado(QStringLiteral("QrlMedico"));
    QRLabel24 = rotG(106, 15, "Convênio:", "QRLabel24");
    QrlConvenio = &g.texto(121, 9.5, 29, 4.5, QString()).tamanhoFonte(7).chamado(QStringLiteral("QrlConvenio"));
    QRLabel25 = rotG(150, 34, "Data de uso do material:", "QRLabel25");
    QRExpr23 = campo(g, 184, 9.5, l - 184, "dtMaterial", "QRExpr23");
    QRExpr23->comMascara(QStringLiteral("dd/mm/yyyy"));
    // Hidden until asked for; the salesman line is decided again for every launch by the callback
    // below.
    for (Elemento* e : {QRExpr20, QRExpr21, QRExpr22, QrlVendedor})
        e->visivel = false;
    // Long names and the salesman line (with its instalment note) wrap whole; what stands below
    // them moves down.
    for (Elemento* e : {QrlPaciente, QrlMedico, QrlConvenio, QrlVendedor})
        g.quebraEmpurrando(*e);
    // The callback replaces the element's text with the person's name for the row's code. The
    // three names go through nomePessoa, so a doctor or an agreement repeated over many launches
    // costs one query.
    QrlPaciente->aoImprimir = [this](QString& t, const Registro& r) { t = nomePessoa(r.valor(QStringLiteral("cdPaciente"))); };
    QrlMedico->aoImprimir = [this](QString& t, const Registro& r) { t = nomePessoa(r.valor(QStringLiteral("cdMedico"))); };
    QrlConvenio->aoImprimir = [this](QString& t, const Registro& r) { t = nomePessoa(r.valor(QStringLiteral("cdConvenio_H"))); };
    g.antesDeImprimir = [this](Banda& b, const Registro& r) {
        // Cancelled launches print their header in red.
        const QColor cor = campoEntSai(r, "dsCancelado") == QLatin1String("S") ? QColor(Qt::red) : QColor(Qt::black);
        for (Elemento* e : {QRExpr1, QRExpr9, QRExpr2, QRExpr11, QRExpr24, QrlVendedor})
            e->cor = cor;
        // The salesman-or-note line is worked out for every launch, so one launch's text never
        // stays on the next.
        QrlVendedor->visivel = saidaCom(opcoesSaida.vendedorObs);
        // linhaVendedor may query the database, so it is called only when the line is going to
        // print.
        if (QrlVendedor->visivel)
            QrlVendedor->texto = linhaVendedor(r);
        // The salesman line is the band's last line: under the hospital line where that prints.
        const bool hospital = QRLabel22->visivel || QRLabel23->visivel || QRLabel24->visivel || QRLabel25->visivel;
        // The hospital elements were created at 9.5 and move up to 5, directly under the first
        // line, and the salesman line takes 9.5 when they are there.
        QrlVendedor->ret.moveTop(hospital ? 9.5 : 5);
        for (Elemento* e : {QRLabel22, QrlPaciente, QRLabel23, QrlMedico, QRLabel24, QrlConvenio, QRLabel25, QRExpr23})
            e->ret.moveTop(5);
        // The band is as tall as its lines: 5 with the first line alone, 9.5 with one of the two
        // optional lines, and 14 with both.
        b.altura = (hospital ? 9.5 : 5) + (QrlVendedor->visivel ? 4.5 : 0);
        // The note group lies inside the launch group, so its header is switched here, before its
        // own turn to print comes.
        QRGroup2->bandaCabecalho->visivel = saidaCom(opcoesSaida.observacao);
        // The sums must be ready before the footer prints, and the header is the one place that
        // holds the launch's first row, from which the walk starts.
        somaDoLancamento(r);
        ++Conta_Lancamentos;
        return true;
    };

    // Note group: the launch's note, for the outgoing screen when asked.
    QRGroup2 = &QRMdRel.grupo(QStringLiteral("dsObs"));
    // Keyed on the note's text; the header starts hidden and the launch header's callback switches
    // it for each launch.
    Banda& o = QRGroup2->cabecalho(4.5);
    o.nome = QStringLiteral("QRGroup2");
    o.texto(18, 0, 20, 4.5, QStringLiteral("Observação:")).negrito().tamanhoFonte(7).chamado(QStringLiteral("QRLabel32"));
    QRDBObs = &o.campo(38, 0, l - 38, 4.5, QStringLiteral("dsObs")).tamanhoFonte(7).chamado(QStringLiteral("QRDBObs"));
    o.quebraEmpurrando(*QRDBObs);
    o.visivel = false;

    // Items.
    QRBand1 = &QRMdRel.banda(TipoBanda::Detalhe, 9);
    // The band holds two lines of 4.5: the item's figures above, and the batch or service text
    // below.
    Banda& d = *QRBand1;
    d.nome = QStringLiteral("QRBand1");
    QRExpr18 = campo(d, 0, 0, 14, "cdProduto", "QRExpr18");
    // The reference, a size smaller, as wide as its 20 characters.
    QRExpr4 = campo(d, 14, 0, 24, "dsReferencia", "QRExpr4");
    QRExpr4->tamanhoFonte(6);
    QRExpr5 = campo(d, 38, 0, 50, "nmProduto", "QRExpr5");
    QRExpr17 = campo(d, 88, 0, 9, "nrAliquotaICMS", "QRExpr17", "0.00");
    QRExpr16 = campo(d, 97, 0, 9, "nrAliquotaIPI", "QRExpr16", "0.00");
    QRExpr6 = campo(d, 106, 0, 16, "nrQtd", "QRExpr6", zv::casas::mascaraQtd());
    QRExpr7 = campo(d, 122, 0, 18, "vlUnitario", "QRExpr7", "#,##0.00");
    QRExpr8 = campo(d, 140, 0, 20, "TOTALITEM", "QRExpr8", "#,##0.00");
    QRExpr12 = campo(d, 160, 0, 18, "vlUnitario_Bruto", "QRExpr12", "#,##0.00");
    QRExpr25 = campo(d, 178, 0, 9, "ICFOP", "QRExpr25");
    QRExpr27 = campo(d, 187, 0, l - 187, "vlIcms_ST", "QRExpr27", "#,##0.00");
    // This field and the batch text both start at 36 on the second line, so they would print over
    // each other if both were visible with content.
    QRExpr26 = campo(d, 36, 4.5, 100, "dsServico", "QRExpr26");
    QRLabel29 = &d.texto(14, 4.5, 22, 4.5, QStringLiteral("Lote Validade:")).negrito().tamanhoFonte(7).chamado(QStringLiteral("QRLabel29"));
    QRLabel26 = &d.texto(36, 4.5, l - 36, 4.5, QStringLiteral("LOTE(s):")).tamanhoFonte(7).chamado(QStringLiteral("QRLabel26"));
    for (Elemento* e : {QRExpr16, QRExpr25, QRExpr27, QRExpr26})
        e->visivel = false;
    // A long reference or product name wraps whole, the batch line moving down under it; a long list of
    // batches wraps too.
    d.quebraEmpurrando(*QRExpr4);
    d.quebraEmpurrando(*QRExpr5);
    d.quebraEmpurrando(*QRLabel26);
    d.antesDeImprimir = [this](Banda&, const Registro& r) {
        // When the launch has a discount, the net unit price can carry fractions of a cent, so
        // four decimals are shown: 9.975 prints as 9.9750 and not as 9.98. The mask is set for
        // each item because the element is shared by all of them.
        QRExpr7->mascara = Currency::deVariant(r.valor(QStringLiteral("vlDesconto"))) > Currency()
                               ? QStringLiteral("#,##0.0000") : QStringLiteral("#,##0.00");
        // linhaLote also sets the caption beside this text, so it must run before the band is
        // drawn.
        QRLabel26->texto = linhaLote(r);
        return true;
    };
    // Launch footer.
    QRBand3 = &QRGroup1->rodape(5.5);
    Banda& f = *QRBand3;
    f.nome = QStringLiteral("QRBand3");
    f.linha(88, 0.3, l, 0.3);
    QRLblTotParc = &f.texto(54, 0.8, 34, 4.5, QStringLiteral("Desconto e Totais -->")).negrito().tamanhoFonte(7)
                        .chamado(QStringLiteral("QRLblTotParc"));
    // Created empty: its text comes from the callback, and its visibility from the footer's own
    // callback further down.
    QRExpr15 = &f.texto(106, 0.8, 16, 4.5, QString()).aDireita().tamanhoFonte(7).chamado(QStringLiteral("QRExpr15"));
    QRExpr15->aoImprimir = [this](QString& t, const Registro&) {
        // Uses the sums left by somaDoLancamento: a net of 23.00 on a gross of 25.00 prints 8.00%.
        t = formata(percentualDesconto(m_grupoLiquido, m_grupoBruto), QStringLiteral("0.00")) + QLatin1Char('%');
    };
    // The launch's totals come from all its rows, so they stand also when the items are not printed.
    QRExpTotParc = &f.texto(140, 0.8, 20, 4.5, QString()).aDireita().negrito().tamanhoFonte(7).chamado(QStringLiteral("QRExpTotParc"));
    QRExpTotParc->aoImprimir = [this](QString& t, const Registro&) { t = m_grupoLiquido.formata(2); };
    // The two narrower totals half a point smaller: a total in the millions in bold fits them whole.
    QRExpr13 = &f.texto(160, 0.8, 18, 4.5, QString()).aDireita().negrito().tamanhoFonte(6.5).chamado(QStringLiteral("QRExpr13"));
    QRExpr13->aoImprimir = [this](QString& t, const Registro&) { t = m_grupoBruto.formata(2); };
    QRExpr3 = &f.calculado(178, 0.8, l - 178, 4.5, [](const Registro& r) {
                   // The invoice total comes from the launch's own columns and not from its items:
                   // a value of 100.00 plus 5.00 surcharge less 10.00 discount gives 95.00. The
                   // footer callback below adds the same expression to the report's total, so the
                   // two must change together.
                   const Currency v = Currency::deVariant(r.valor(QStringLiteral("vlValor")))
                                      + Currency::deVariant(r.valor(QStringLiteral("vlAcrescimo")))
                                      - Currency::deVariant(r.valor(QStringLiteral("vlDesconto")));
                   return QVariant(v.paraDouble());
               }).comMascara(QStringLiteral("#,##0.00")).aDireita().negrito().tamanhoFonte(6.5).chamado(QStringLiteral("QRExpr3"));
    f.antesDeImprimir = [this](Banda&, const Registro& r) {
        // The percentage is decided anew for every launch.
        QRExpr15->visivel = r.valor(QStringLiteral("nrQtd")).toDouble() != 0
                            && r.valor(QStringLiteral("vlUnitario_Bruto")).toDouble() != 0;
        // The launch's amounts are repeated on each of its rows, so they are added once here, in
        // the footer; adding them per item would count a launch of three items three times.
        m_totalNf += Currency::deVariant(r.valor(QStringLiteral("vlValor"))) + Currency::deVariant(r.valor(QStringLiteral("vlAcrescimo")))
                     - Currency::deVariant(r.valor(QStringLiteral("vlDesconto")));
        // Assigned and not added: the summary shows the value taken from the last footer's row.
        m_ajuste = r.valor(QStringLiteral("TOTAL_AJUSTE")).toDouble();
        return true;
    };

    // Summary.
    QRBand2 = &QRMdRel.banda(TipoBanda::Resumo, 36);
    // The summary's texts are mostly filled by callbacks, because the members they read are
    // complete only after the last launch has been printed.
    Banda& s = *QRBand2;
    s.nome = QStringLiteral("QRBand2");
    s.linha(0, 0.5, l, 0.5);
    auto rotS = [&](double y, const char* t, const char* nome) {
        return &s.texto(54, y, 52, 4.5, QString::fromUtf8(t)).negrito().tamanhoFonte(8).chamado(QString::fromLatin1(nome));
    };
    auto valS = [&](double y, const char* nome) {
        return &s.texto(106, y, 34, 4.5, QString()).aDireita().negrito().tamanhoFonte(8).chamado(QString::fromLatin1(nome));
    };
    rotS(1.5, "Lancamentos->", "QRLabel35");
    QRLabel9 = valS(1.5, "QRLabel9");
    // The launch header's callback counts one for each launch it prints.
    QRLabel9->aoImprimir = [this](QString& t, const Registro&) { t = QString::number(Conta_Lancamentos); };
    rotS(6, "Qtde Total ->", "QRLabel36");
    // The summary's sums cover every row of the report, printed as items or not.
    QRExprQtd = valS(6, "QRExprQtd");
    QRExprQtd->aoImprimir = [this](QString& t, const Registro&) { t = formata(m_somaQtd, zv::casas::mascaraQtd()); };
    QRLabel31 = &s.texto(142, 6, 24, 4.5, QStringLiteral("Qtde Ajust ->")).negrito().tamanhoFonte(8).chamado(QStringLiteral("QRLabel31"));
    QREAjust = &s.texto(166, 6, l - 166, 4.5, QString()).aDireita().tamanhoFonte(8).chamado(QStringLiteral("QREAjust"));
    QREAjust->aoImprimir = [this](QString& t, const Registro&) { t = formata(m_ajuste, zv::casas::mascaraQtd()); };
    QRShape2 = &s.linha(142, 11, l, 11).chamado(QStringLiteral("QRShape2"));
    QREAjustado = &s.texto(166, 11.5, l - 166, 4.5, QString()).aDireita().negrito().tamanhoFonte(8).chamado(QStringLiteral("QREAjustado"));
    // Adds the adjustment to the summed quantity, so a negative adjustment lowers it: 120 with -5
    // shows 115.
    QREAjustado->aoImprimir = [this](QString& t, const Registro&) { t = formata(m_somaQtd + m_ajuste, zv::casas::mascaraQtd()); };
    // The adjustment block starts hidden, though m_ajuste is gathered in the footers either way.
    for (Elemento* e : {QRLabel31, QREAjust, QRShape2, QREAjustado})
        e->visivel = false;
    rotS(10.5, "Total Sem Desc ->", "QRLabel37");
    QRExprSemDesc = valS(10.5, "QRExprSemDesc");
    QRExprSemDesc->aoImprimir = [this](QString& t, const Registro&) { t = m_totalBruto.formata(2); };
    rotS(15, "Total Líquido ->", "QRLabel38");
    QRExprLiquido = valS(15, "QRExprLiquido");
    QRExprLiquido->aoImprimir = [this](QString& t, const Registro&) { t = m_totalLiquido.formata(2); };
    rotS(19.5, "Total NF ->", "QRLabel39");
    QRLabel21 = valS(19.5, "QRLabel21");
    QRLabel21->texto = QStringLiteral("TOTAL");
    // The callback overwrites the fixed text set just above, so the figure is what prints.
    QRLabel21->aoImprimir = [this](QString& t, const Registro&) { t = m_totalNf.formata(2); };
    QRLabel12b = rotS(24, "Valor médio por venda ->", "QRLabel12");
    QrlMediaReal = valS(24, "QrlMediaReal");
    QrlMediaReal->aoImprimir = [this](QString& t, const Registro&) {
        // An empty report averages 0,00.
        const Currency real = Conta_Real.arredondaPar(2);
        // The total is brought to two places before the division, so 100.00 over 3 launches shows
        // 33.33. The test on the counter avoids dividing by zero, which matters because this
        // report prints even without rows.
        t = QStringLiteral("R$ ") + (Conta_Lancamentos ? (real / Conta_Lancamentos).formata(2) : Currency().formata(2));
    };
    QRLabel10b = rotS(28.5, "Quantidade média por venda ->", "QRLabel10");
    QRLabel11 = valS(28.5, "QRLabel11");
    QRLabel11->aoImprimir = [this](QString& t, const Registro&) {
        // Averages quantities per launch, not per item: launches with 4 and 8 units give 6.
        t = formata(Conta_Lancamentos ? Conta_Itens / Conta_Lancamentos : 0.0, zv::casas::mascaraQtd());
    };
}

void TFrmRelEntSai::agrupaPorLancamento()
{
    // Only the launch number counts from here on, so adjacent rows that differ just in customer or
    // status fall into one group. It has to be called before printing, and the launch sums follow
    // it because they ask the group for its key.
    QRGroup1->chave = [](const Registro& r) { return r.valor(Lanc); };
}

void TFrmRelEntSai::QRMdRelBeforePrint()
{
    // The counters are members that grow while the report prints, so a second pass, such as
    // printing after a preview, would double them without this reset. The look-up caches are left
    // alone: a name or batch changed meanwhile in the database does not show until the form is
    // created again.
    Conta_Lancamentos = 0;
    Conta_Itens = 0;
    Conta_Real = Currency();
    m_grupoLiquido = m_grupoBruto = m_totalNf = Currency();
    m_totalLiquido = m_totalBruto = Currency();
    m_somaQtd = 0;
    m_ajuste = 0;
}

void TFrmRelEntSai::somaDoLancamento(const Registro& primeira)
{
    // Only the launch's own sums start over; the report's sums keep growing from launch to launch.
    m_grupoLiquido = m_grupoBruto = Currency();
    // Without a data set behind the row there is nothing to walk, and the launch's totals stay at
    // zero.
    const Dados* d = primeira.dados();
    if (!d)
        return;
    // Walks forward from the launch's first row until the key changes, so rows of one launch must
    // be adjacent. If they were scattered, the launch would be summed in pieces, each under its
    // own header.
    const QVariant chave = QRGroup1->valorChave(primeira);
    for (int i = primeira.linha(); i < d->quantidade(); ++i) {
        const Registro r(d, i);
        if (QRGroup1->valorChave(r) != chave)
            break;
        const double qtd = r.valor(QStringLiteral("nrQtd")).toDouble();
        // Each item as its line prints it: the totals are the sums of the printed lines.
        const Currency liquido = Currency::deVariant(r.valor(QStringLiteral("TOTALITEM"))).arredondaFormatado(2);
        // With a quantity of 2 at 10.00 and another item of 1 at 5.00 the gross reaches 25.00; if
        // their TOTALITEM values are 18.00 and 5.00, the net reaches 23.00.
        const Currency bruto = totalSemDesconto(qtd, r.valor(QStringLiteral("vlUnitario_Bruto")));
        m_grupoLiquido += liquido;
        m_grupoBruto += bruto;
        // The report's sums and the averages' counters, whether the items print or not.
        m_totalLiquido += liquido;
        m_totalBruto += bruto;
        m_somaQtd += qtd;
        Conta_Itens += qtd;
        // The average's base is unit price times quantity, kept to four places per item, and so
        // can differ slightly from the net total, which adds TOTALITEM rounded to cents.
        Conta_Real += (Currency::deVariant(r.valor(QStringLiteral("vlUnitario"))) * qtd).arredondaPar(4);
    }
}

bool TFrmRelEntSai::lotesPorItem() const
{
    // The owner is recognised by its object name, so renaming that form changes how batches are
    // looked up. Without a parent the answer is false.
    return parent() && parent()->objectName() == QLatin1String("FrmEntrada");
}

bool TFrmRelEntSai::saidaCom(bool opcao) const
{
    // The options in opcoesSaida apply to outgoing movement only; for other types they are ignored
    // even when set.
    return TipoMovRelatorio == QLatin1String("1") && opcao;
}

QString TFrmRelEntSai::nomePessoa(const QVariant& cdPessoa)
{
    // The trimmed text is the cache key, so a code with stray blanks shares the entry of the clean
    // one, and an empty code costs no query.
    const QString codigo = cdPessoa.toString().trimmed();
    if (codigo.isEmpty())
        return {};
    auto it = m_nomes.constFind(codigo);
    if (it != m_nomes.constEnd())
        return *it;
    bool ok = false;
    // Reading the code as a double first accepts values that arrive with decimals, such as "12.0";
    // the conversion to integer then drops the fraction.
    const qlonglong n = codigo.toDouble(&ok);
    QString nome;
    if (ok)
        nome = zv::db::escalar(db(), QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = :cd"),
                               {{":cd", n}}).toString();
    // An empty name is stored as well, so a code without a person is not queried again for each
    // launch.
    m_nomes.insert(codigo, nome);
    return nome;
}

QString TFrmRelEntSai::linhaVendedor(const Registro& r)
{
    // Builds the line under the launch's header: for the listed statuses the launch's note,
    // otherwise the salesman followed by the instalment note. A launch without a salesman gives an
    // empty line, and its instalments are not consulted.
    const QString status = campoEntSai(r, "dsStatus");
    if (statusComObservacao(status))
        return QStringLiteral("Obs -> ") + campoEntSai(r, "dsObs");
    const QVariant comissao = r.valor(QStringLiteral("cdComissao"));
    if (comissao.isNull() || comissao.toString().trimmed().isEmpty())
        return {};
    QString linha = QStringLiteral("Vend - ") + PrimeiraPalavra(nomePessoa(comissao).trimmed());
    // The separator keeps number and status apart, so "12" with "3" and "1" with "23" do not share
    // an entry.
    const QString chave = campoEntSai(r, "dsLancamento") + QLatin1Char('|') + status;
    auto it = m_obs.constFind(chave);
    // A launch can have several instalments; the ordering by document makes the choice of the one
    // whose note prints repeatable. A missing or blank note is stored as empty and adds nothing to
    // the line.
    if (it == m_obs.constEnd())
        it = m_obs.insert(chave, zv::db::escalar(db(), QStringLiteral("SELECT dsObservacao FROM Parcela WHERE dsLancamento = :lanc "
                                                                      "AND dsStatus = :st ORDER BY dsDocumento LIMIT 1"),
                                                 {{":lanc", campoEntSai(r, "dsLancamento")}, {":st", status}})
                                        .toString()
                                        .trimmed());
    if (!it->isEmpty())
        linha += QStringLiteral(" / ") + *it;
    return linha;
}

QString TFrmRelEntSai::linhaLote(const Registro& r)
{
    const TEstadoLogin& estado = EstadoLogin();
    const bool saida = TipoMovRelatorio == QLatin1String("1");
    // The caption is restored for each item, because the chassis branch below changes it on the
    // same shared element.
    QRLabel29->texto = QStringLiteral("Lote Validade:");
    // Batches when the outgoing screen asks for them, or for the others with batch control; else a
    // dealership's line is the item's chassis (the outgoing screen captions it "Chassi:" too).
    if (saida ? !opcoesSaida.dadosHospitalares : !estado.habilitaLoteValidade) {
        if (estado.concessionaria == QLatin1String("S")) {
            QRLabel29->texto = QStringLiteral("Chassi:");
            return zv::db::escalar(db(), QStringLiteral("SELECT chassi FROM IteVeiculo WHERE nfDeVenda = :nf AND cdProduto = :cod"),
                                   {{":nf", campoEntSai(r, "dsLancamento")}, {":cod", campoEntSai(r, "cdProduto")}})
                .toString();
        }
        // For outgoing movement the label's present text is handed back, so the caller's
        // assignment leaves it as it was; other movements get an empty line.
        return saida ? QRLabel26->texto : QString();
    }
    const QString lanc = campoEntSai(r, "dsLancamento"), status = campoEntSai(r, "dsStatus"), pessoa = campoEntSai(r, "cdCliente"),
                  produto = campoEntSai(r, "cdProduto"), item = campoEntSai(r, "cdIteLcto");
    const bool porItem = lotesPorItem();
    // The first letter separates the two ways of searching. Only the per-item search has the item
    // in its key, so in the other one the items of one product in a launch share a single entry.
    const QString chave = QStringList{porItem ? QStringLiteral("E") : QStringLiteral("S"), lanc, status, pessoa, produto,
                                      porItem ? item : QString()}
                              .join(QLatin1Char('|'));
    auto it = m_lotes.constFind(chave);
    if (it != m_lotes.constEnd())
        return *it;
    // Joins the rows into one text, as in "A1 expiry; B2 expiry". The expiry column's name is
    // passed in because the two tables name it differently.
    auto junta = [](zv::db::Consulta& q, const char* validade) {
        QStringList lotes;
        while (q.proxima())
            lotes << loteComValidade(q.valor(QStringLiteral("nrLote")), q.valor(QString::fromLatin1(validade)));
        return lotes.join(QStringLiteral("; "));
    };
    // Customer and product are bound as integers, and text that is not a number becomes 0.
    const qlonglong cdPessoa = pessoa.toLongLong(), cdProduto = produto.toLongLong();
    QString lotes;
    if (porItem) {
        zv::db::Consulta q(db(), QStringLiteral("SELECT nrLote, Validade FROM IteLote WHERE dslancamento = :lanc AND dsstatus = :st "
                                                "AND cdpessoa = :pes AND cdIteLcto = :item AND cdProduto = :prod "
                                                "ORDER BY nrLote NULLS FIRST, Validade NULLS FIRST"));
        q.executa({{":lanc", lanc}, {":st", status}, {":pes", cdPessoa}, {":item", item}, {":prod", cdProduto}});
        lotes = junta(q, "Validade");
        // Only an absence of rows leads here, since a row always adds at least a blank. The search
        // is then widened from the item to the product's batches in the whole launch.
        if (lotes.isEmpty()) {
            zv::db::Consulta todos(db(), QStringLiteral("SELECT nrLote, Validade FROM IteLote WHERE dslancamento = :lanc "
                                                        "AND dsstatus = :st AND cdpessoa = :pes AND cdProduto = :prod "
                                                        "ORDER BY nrLote NULLS FIRST, Validade NULLS FIRST"));
            todos.executa({{":lanc", lanc}, {":st", status}, {":pes", cdPessoa}, {":prod", cdProduto}});
            lotes = junta(todos, "Validade");
        }
    } else {
        // Here the batches come from the launch's item rows themselves, in the order given by
        // sqlOrdemItem. With no filter on the item, each line of a product lists the batches of
        // its other lines too.
        zv::db::Consulta q(db(), QStringLiteral("SELECT nrLote, dsValidade FROM IteLcto WHERE dsLancamento = :lanc "
                                                "AND dsStatus = :st AND cdPessoa = :pes AND cdProduto = :prod "
                                                "ORDER BY ") + zv::dominio::sqlOrdemItem());
        q.executa({{":lanc", lanc}, {":st", status}, {":pes", cdPessoa}, {":prod", cdProduto}});
        lotes = junta(q, "dsValidade");
    }
    // An empty result is cached as well, so items without batches do not repeat the query when the
    // report is printed again.
    m_lotes.insert(chave, lotes);
    return lotes;
}

#include "moc_RelEntSai.cpp"
