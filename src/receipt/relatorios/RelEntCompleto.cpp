/*
 * Lays out the whole report once, in the constructor, and afterwards lets the caller set only
 * data, title, group column and tax visibility before Preview(). Rows flow through a group keyed
 * by launch: its header prints the launch's own values, the detail band prints one installment per
 * row, and its footer sums them. The summary does not add up printed lines but asks
 * totaisEntradaCompleta for figures over the full row set. Captions and fields are kept as raw
 * pointers into the bands, so the elements must stay where they are while the form lives.
 */
#include "receipt/relatorios/RelEntCompleto.h"

#include "frame/data/Conexoes.h"
#include "frame/session/Configuracao.h"
#include "platform/report/Mascara.h"
#include "platform/report/Visualizador.h"
#include "receipt/relatorios/EntradaCompleta.h"

using namespace zv::rel;
using zv::recebimento::totaisEntradaCompleta;

TFrmRelEntCompleto::TFrmRelEntCompleto(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmRelEntCompleto"));
    setWindowTitle(QStringLiteral("Relatório de Entradas"));
    QRMdRel.definePapel(Papel::Carta);
    QRMdRel.antesDeImprimir = [] { Visualizador::maximizaTodos(); };
    QRMdRel.fontePadrao.setPointSizeF(7);
    // Positions are fixed in millimetres and only the last column stretches: freight starts at 176
    // and takes the rest, so a usable width of 196 leaves it 20. A width of 176 or less would
    // leave it no room.
    const double l = QRMdRel.larguraUtil();

    Banda& h = QRMdRel.banda(TipoBanda::CabecalhoPagina, 34);
    h.nome = QStringLiteral("QRBand1");
    h.retangulo(0, 0, l, 21, 0.3);
    QRLblEmpresa = &h.texto(2, 1.5, l - 70, 6.5, QString()).negrito().tamanhoFonte(12).chamado(QStringLiteral("QRLblEmpresa"));
    h.texto(2, 8, 40, 5, QStringLiteral("Vorn ->")).chamado(QStringLiteral("QRLblPrograma"));
    QRLblTitulo = &h.texto(2, 14, l - 4, 6, QString()).negrito().tamanhoFonte(10).centralizado().chamado(QStringLiteral("QRLblTitulo"));
    h.sistema(l - 62, 1.5, 60, 5, Sistema::Pagina, QStringLiteral("Página: ")).aDireita().chamado(QStringLiteral("QRSysPagina"));
    h.sistema(l - 62, 8, 60, 5, Sistema::DataHora).aDireita().chamado(QStringLiteral("QRSysData"));
    // Columns of the launch line (mm) and of the installment line.
    const double y1 = 23, y2 = 28;
    // Places a bold caption and hands back its element, so that the captions changed later can be
    // kept in members. Numeric columns pass true to line up with their right-aligned values.
    auto cab = [&](double x, double y, double w, const char* t, const char* nome, bool direita = false) {
        Elemento& e = h.texto(x, y, w, 5, QString::fromUtf8(t)).negrito().tamanhoFonte(6).chamado(QString::fromLatin1(nome));
        if (direita)
            e.aDireita();
        return &e;
    };
    // Each caption repeats the x and width of its field in the group header, and each column
    // starts where the previous one ends: the person column is 16 + 36 = 52, where the issue date
    // begins. Moving one means moving its field and, for amounts, its total in the summary.
    cab(0, y1, 16, "Nº Lanc.", "QRLblNLanc");
    QRLblCliente = cab(16, y1, 36, "Cliente", "QRLblCliente");
    cab(52, y1, 16, "Emissão", "QRLblEmissao");
    QRLblRecebimento = cab(68, y1, 17, "Recebimento", "QRLblRecebimento");
    cab(85, y1, 8, "CFOP", "QRLblCFOP");
    QRLblICMS = cab(93, y1, 14, "ICMS R$", "QRLblICMS", true);
    QRLblIPI = cab(107, y1, 12, "IPI R$", "QRLblIPI", true);
    QRLblICMSSubs = cab(119, y1, 15, "ICMS SUBS", "QRLblICMSSubs", true);
    QRLblTransportadora = cab(135, y1, 23, "Transportadora", "QRLblTransportadora");
    QRLblConhecimento = cab(158, y1, 18, "Conhecimento", "QRLblConhecimento");
    QRLblVlFrete = cab(176, y1, l - 176, "Vl. Frete", "QRLblVlFrete", true);
    cab(16, y2, 30, "Documento", "QRLblDocumento");
    cab(46, y2, 14, "Parcelas", "QRLblParcelas", true);
    cab(66, y2, 20, "Vencimento", "QRLblVencimento");
    cab(86, y2, 24, "Total Parcial", "QRLblTotalParcial", true);
    h.linha(0, 33.5, l, 33.5);
    // Tax captions start hidden, like their fields further down; habilitaImpostos(true) shows both
    // together.
    for (Elemento* e : {QRLblICMS, QRLblIPI, QRLblICMSSubs})
        e->visivel = false;

    // The key joins launch, person and status, as in "10|5|A", so the same launch number from
    // person 6 opens a new group. The column name is read from m_grupo whenever the key is
    // evaluated, which lets defineGrupo() act after construction. Rows of one launch must arrive
    // next to each other, or the launch is split into several groups with partial subtotals.
    Grupo& g = QRMdRel.grupo([this](const Registro& r) {
        return QVariant(r.valor(m_grupo).toString() + QLatin1Char('|') + r.valor(QStringLiteral("cdPessoa")).toString()
                        + QLatin1Char('|') + r.valor(QStringLiteral("dsStatus")).toString());
    });
    Banda& gc = g.cabecalho(5.5);
    gc.nome = QStringLiteral("QRGroup1");
    // Passing a mask here also right-aligns the field, which suits amounts. Dates get their mask
    // through a separate call so that they stay aligned with their left-aligned captions.
    auto campo = [](Banda& b, double x, double w, const char* coluna, const char* nome, const char* mascara = nullptr) {
        Elemento& e = b.campo(x, 0.5, w, 4.5, QString::fromLatin1(coluna)).chamado(QString::fromLatin1(nome));
        if (mascara)
            e.comMascara(QString::fromLatin1(mascara)).aDireita();
        return &e;
    };
    QRDBLancamento = campo(gc, 0, 16, "dsLancamento", "QRDBLancamento");
    QRDBLancamento->negrito();
    // A name longer than its column goes on to further lines.
    QRDBPessoa = campo(gc, 16, 36, "nmPessoa", "QRDBPessoa");
    QRDBPessoa->comQuebra();
    QRDBEmissao = campo(gc, 52, 16, "dtEmissao", "QRDBEmissao");
    QRDBEmissao->comMascara(QStringLiteral("dd/mm/yyyy"));
    QRDBRecebimento = campo(gc, 68, 17, "Dt_Efefiva_E_S", "QRDBRecebimento");
    QRDBRecebimento->comMascara(QStringLiteral("dd/mm/yyyy"));
    QRDBCFOP = campo(gc, 85, 8, "dsCFOP", "QRDBCFOP");
    QRDBIcms = campo(gc, 93, 14, "nrValorIcms", "QRDBIcms", "#,##0.00");
    QRDBIpi = campo(gc, 107, 12, "vlIpi_Nota", "QRDBIpi", "#,##0.00");
    QRDBIcmsSubs = campo(gc, 119, 15, "nrIcmsSub", "QRDBIcmsSubs", "#,##0.00");
    // Shares position 135 and width 23 with the carrier code field below, so only one of the two
    // may be visible at a time. The name is looked up from the code in cdPaciente; a null code is
    // passed on as 0.
    QRLblNomeTransportadora = &gc.calculado(135, 0.5, 23, 4.5, [](const Registro& r) {
                                     return QVariant(zv::recebimento::nomeTransportadora(r.valor(QStringLiteral("cdPaciente")).toInt()));
                                 }).chamado(QStringLiteral("QRLblNomeTransportadora"));
    QRDBTransportadora = campo(gc, 135, 23, "cdPaciente", "QRDBTransportadora");
    QRDBConhecimento = campo(gc, 158, 18, "dsLancamento_1", "QRDBConhecimento");
    QRDBFrete = campo(gc, 176, l - 176, "vlFreteConhecimento", "QRDBFrete", "#,##0.00");
    for (Elemento* e : {QRDBIcms, QRDBIpi, QRDBIcmsSubs, QRDBTransportadora})
        e->visivel = false;

    // Prints once per row, under the second caption line: its fields at 16, 46, 66 and 86 match
    // the captions placed at y2.
    Banda& d = QRMdRel.banda(TipoBanda::Detalhe, 4.5);
    d.nome = QStringLiteral("QRBand3");
    QRDBDocumento = campo(d, 16, 30, "dsDocumento", "QRDBDocumento");
    QRDBParcelas = campo(d, 46, 14, "nrParcelas", "QRDBParcelas", "0");
    QRDBVencimento = campo(d, 66, 20, "dtVencimento", "QRDBVencimento");
    QRDBVencimento->comMascara(QStringLiteral("dd/mm/yyyy"));
    QRDBValor = campo(d, 86, 24, "Parcela_Valor", "QRDBValor", "#,##0.00");

    Banda& gr = g.rodape(6);
    gr.nome = QStringLiteral("QRBand4");
    gr.texto(16, 0.5, 60, 4.5, QStringLiteral("Des e Totais parciais -->")).chamado(QStringLiteral("QRLabel20"));
    // Sits under the installment value, with the same x and width, and belongs to the group
    // footer, so it covers one launch only.
    QRExprParcial = &gr.total(86, 0.5, 24, 4.5, Agregado::Soma, QStringLiteral("Parcela_Valor")).emMoeda()
                         .comMascara(QStringLiteral("#,##0.00")).aDireita().negrito().chamado(QStringLiteral("QRExprParcial"));
    gr.linha(16, 5.5, l, 5.5, 0.1);

    Banda& s = QRMdRel.banda(TipoBanda::Resumo, 14);
    s.nome = QStringLiteral("QRBand5");
    s.linha(0, 0.5, l, 0.5);
    s.texto(0, 1.5, 16, 5, QStringLiteral("Totais -->")).negrito().chamado(QStringLiteral("QRLabel21"));
    s.texto(16, 1.5, 30, 5, QStringLiteral("Lancamentos         ->")).chamado(QStringLiteral("QRLabel22"));
    // Works on all the rows behind the record, not on the record itself. Launch values cannot
    // simply be summed by row: if a launch with ICMS 100.00 has three installment rows that each
    // carry it, a plain sum would give 300.00.
    const auto totais = [](const Registro& r) { return totaisEntradaCompleta(*r.dados()); };
    QRLblLancamentos = &s.calculado(48, 1.5, 14, 5, [totais](const Registro& r) { return QVariant(totais(r).lancamentos); })
                            .comMascara(QStringLiteral("0")).aDireita().chamado(QStringLiteral("QRLblLancamentos"));
    QRExprTotal = &s.calculado(86, 1.5, 24, 5, [totais](const Registro& r) { return QVariant(totais(r).parcelas.paraDouble()); })
                       .comMascara(QStringLiteral("#,##0.00")).aDireita().negrito().chamado(QStringLiteral("QRExprTotal"));
    // The taxes' and the freight's totals, as every amount prints.
    const auto total = [&](double x, double w, const char* nome, zv::Currency zv::recebimento::TotaisEntradaCompleta::*membro) {
        // The member pointer selects which figure of the totals is printed, so one helper serves
        // all four. The value is already formatted text, hence no mask here, unlike the
        // installments' total above.
        return &s.calculado(x, 7.5, w, 5, [totais, membro](const Registro& r) {
                     return QVariant((totais(r).*membro).formata());
                 }).aDireita().chamado(QString::fromLatin1(nome));
    };
    QRLblTotIcms = total(93, 14, "QRLblTotIcms", &zv::recebimento::TotaisEntradaCompleta::icms);
    QRLblTotIpi = total(107, 12, "QRLblTotIpi", &zv::recebimento::TotaisEntradaCompleta::ipi);
    QRLblTotSubs = total(119, 15, "QRLblTotSubs", &zv::recebimento::TotaisEntradaCompleta::icmsSubst);
    QRLblTotFrete = total(176, l - 176, "QRLblTotFrete", &zv::recebimento::TotaisEntradaCompleta::frete);

    // Read once, while the form is being built, from the configuration of the current connection.
    QRLblEmpresa->texto = ConfiguracaoLoja().atual(ConexaoAtual())->valor(QStringLiteral("nmEmpresa")).toString();
}

void TFrmRelEntCompleto::defineDados(const Dados& dados) { QRMdRel.defineDados(dados); }

// The text goes both to the printed heading and to the report object's own title, so the two
// cannot differ.
void TFrmRelEntCompleto::defineTitulo(const QString& titulo)
{
    QRLblTitulo->texto = titulo;
    QRMdRel.titulo = titulo;
}

// Only stores the name; the column must exist in the rows given to defineDados().
void TFrmRelEntCompleto::defineGrupo(const QString& coluna) { m_grupo = coluna; }

// Switches captions and fields as one set, so no column is left without its heading. With true the
// carrier's code replaces the name, with false the name returns.
void TFrmRelEntCompleto::habilitaImpostos(bool sim)
{
    for (Elemento* e : {QRLblICMS, QRLblIPI, QRLblICMSSubs, QRDBIcms, QRDBIpi, QRDBIcmsSubs, QRDBTransportadora})
        e->visivel = sim;
    // The carrier's code prints at the carrier's place.
    QRLblNomeTransportadora->visivel = !sim;
}

bool TFrmRelEntCompleto::Preview() { return QRMdRel.visualiza(this); }

#include "moc_RelEntCompleto.cpp"
