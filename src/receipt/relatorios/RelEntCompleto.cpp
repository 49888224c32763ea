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
    auto cab = [&](double x, double y, double w, const char* t, const char* nome, bool direita = false) {
        Elemento& e = h.texto(x, y, w, 5, QString::fromUtf8(t)).negrito().chamado(QString::fromLatin1(nome));
        if (direita)
            e.aDireita();
        return &e;
    };
    cab(0, y1, 18, "Nº Lanc.", "QRLblNLanc");
    QRLblCliente = cab(18, y1, 44, "Cliente", "QRLblCliente");
    cab(62, y1, 16, "Emissão", "QRLblEmissao");
    QRLblRecebimento = cab(78, y1, 18, "Recebimento", "QRLblRecebimento");
    cab(96, y1, 10, "CFOP", "QRLblCFOP");
    QRLblICMS = cab(106, y1, 14, "ICMS R$", "QRLblICMS", true);
    QRLblIPI = cab(120, y1, 13, "IPI R$", "QRLblIPI", true);
    QRLblICMSSubs = cab(133, y1, 15, "ICMS SUBS", "QRLblICMSSubs", true);
    QRLblTransportadora = cab(149, y1, 22, "Transportadora", "QRLblTransportadora");
    QRLblConhecimento = cab(171, y1, 14, "Conhecimento", "QRLblConhecimento");
    QRLblVlFrete = cab(l - 14, y1, 14, "Vl. Frete", "QRLblVlFrete", true);
    cab(18, y2, 30, "Documento", "QRLblDocumento");
    cab(48, y2, 14, "Parcelas", "QRLblParcelas", true);
    cab(66, y2, 20, "Vencimento", "QRLblVencimento");
    cab(86, y2, 24, "Total Parcial", "QRLblTotalParcial", true);
    h.linha(0, 33.5, l, 33.5);
    for (Elemento* e : {QRLblICMS, QRLblIPI, QRLblICMSSubs})
        e->visivel = false;

    Grupo& g = QRMdRel.grupo([this](const Registro& r) {
        return QVariant(r.valor(m_grupo).toString() + QLatin1Char('|') + r.valor(QStringLiteral("cdPessoa")).toString()
                        + QLatin1Char('|') + r.valor(QStringLiteral("dsStatus")).toString());
    });
    Banda& gc = g.cabecalho(5.5);
    gc.nome = QStringLiteral("QRGroup1");
    auto campo = [](Banda& b, double x, double w, const char* coluna, const char* nome, const char* mascara = nullptr) {
        Elemento& e = b.campo(x, 0.5, w, 4.5, QString::fromLatin1(coluna)).chamado(QString::fromLatin1(nome));
        if (mascara)
            e.comMascara(QString::fromLatin1(mascara)).aDireita();
        return &e;
    };
    QRDBLancamento = campo(gc, 0, 18, "dsLancamento", "QRDBLancamento");
    QRDBLancamento->negrito();
    QRDBPessoa = campo(gc, 18, 44, "nmPessoa", "QRDBPessoa");
    QRDBEmissao = campo(gc, 62, 16, "dtEmissao", "QRDBEmissao");
    QRDBEmissao->comMascara(QStringLiteral("dd/mm/yyyy"));
    QRDBRecebimento = campo(gc, 78, 18, "Dt_Efefiva_E_S", "QRDBRecebimento");
    QRDBRecebimento->comMascara(QStringLiteral("dd/mm/yyyy"));
    QRDBCFOP = campo(gc, 96, 10, "dsCFOP", "QRDBCFOP");
    QRDBIcms = campo(gc, 106, 14, "nrValorIcms", "QRDBIcms", "0.00");
    QRDBIpi = campo(gc, 120, 13, "vlIpi_Nota", "QRDBIpi", "0.00");
    QRDBIcmsSubs = campo(gc, 133, 15, "nrIcmsSub", "QRDBIcmsSubs", "0.00");
    QRLblNomeTransportadora = &gc.calculado(149, 0.5, 22, 4.5, [](const Registro& r) {
                                     return QVariant(zv::recebimento::nomeTransportadora(r.valor(QStringLiteral("cdPaciente")).toInt()));
                                 }).chamado(QStringLiteral("QRLblNomeTransportadora"));
    QRDBTransportadora = campo(gc, 149, 22, "cdPaciente", "QRDBTransportadora");
    QRDBConhecimento = campo(gc, 171, 14, "dsLancamento_1", "QRDBConhecimento");
    QRDBFrete = campo(gc, l - 14, 14, "vlFreteConhecimento", "QRDBFrete", "0.00");
    for (Elemento* e : {QRDBIcms, QRDBIpi, QRDBIcmsSubs, QRDBTransportadora})
        e->visivel = false;

    Banda& d = QRMdRel.banda(TipoBanda::Detalhe, 4.5);
    d.nome = QStringLiteral("QRBand3");
    QRDBDocumento = campo(d, 18, 30, "dsDocumento", "QRDBDocumento");
    QRDBParcelas = campo(d, 48, 14, "nrParcelas", "QRDBParcelas", "0");
    QRDBVencimento = campo(d, 66, 20, "dtVencimento", "QRDBVencimento");
    QRDBVencimento->comMascara(QStringLiteral("dd/mm/yyyy"));
    QRDBValor = campo(d, 86, 24, "Parcela_Valor", "QRDBValor", "#,##0.00");

    Banda& gr = g.rodape(6);
    gr.nome = QStringLiteral("QRBand4");
    gr.texto(18, 0.5, 60, 4.5, QStringLiteral("Des e Totais parciais -->")).chamado(QStringLiteral("QRLabel20"));
    QRExprParcial = &gr.total(86, 0.5, 24, 4.5, Agregado::Soma, QStringLiteral("Parcela_Valor")).emMoeda()
                         .comMascara(QStringLiteral("#,##0.00")).aDireita().negrito().chamado(QStringLiteral("QRExprParcial"));
    gr.linha(18, 5.5, l, 5.5, 0.1);

    Banda& s = QRMdRel.banda(TipoBanda::Resumo, 12);
    s.nome = QStringLiteral("QRBand5");
    s.linha(0, 0.5, l, 0.5);
    s.texto(0, 1.5, 18, 5, QStringLiteral("Totais -->")).negrito().chamado(QStringLiteral("QRLabel21"));
    s.texto(18, 1.5, 30, 5, QStringLiteral("Lancamentos         ->")).chamado(QStringLiteral("QRLabel22"));
    const auto totais = [](const Registro& r) { return totaisEntradaCompleta(*r.dados()); };
    QRLblLancamentos = &s.calculado(48, 1.5, 14, 5, [totais](const Registro& r) { return QVariant(totais(r).lancamentos); })
                            .comMascara(QStringLiteral("0")).aDireita().chamado(QStringLiteral("QRLblLancamentos"));
    QRExprTotal = &s.calculado(86, 1.5, 24, 5, [totais](const Registro& r) { return QVariant(totais(r).parcelas.paraDouble()); })
                       .comMascara(QStringLiteral("#,##0.00")).aDireita().negrito().chamado(QStringLiteral("QRExprTotal"));
    const auto total = [&](double x, double w, const char* nome, zv::Currency zv::recebimento::TotaisEntradaCompleta::*membro) {
        return &s.calculado(x, 1.5, w, 5, [totais, membro](const Registro& r) {
                     return QVariant(formata((totais(r).*membro).paraDouble(), QStringLiteral("0.00")));
                 }).aDireita().chamado(QString::fromLatin1(nome));
    };
    QRLblTotIcms = total(106, 14, "QRLblTotIcms", &zv::recebimento::TotaisEntradaCompleta::icms);
    QRLblTotIpi = total(120, 13, "QRLblTotIpi", &zv::recebimento::TotaisEntradaCompleta::ipi);
    QRLblTotSubs = total(133, 15, "QRLblTotSubs", &zv::recebimento::TotaisEntradaCompleta::icmsSubst);
    QRLblTotFrete = total(l - 20, 20, "QRLblTotFrete", &zv::recebimento::TotaisEntradaCompleta::frete);

    QRLblEmpresa->texto = ConfiguracaoLoja().atual(ConexaoAtual())->valor(QStringLiteral("nmEmpresa")).toString();
}

void TFrmRelEntCompleto::defineDados(const Dados& dados) { QRMdRel.defineDados(dados); }

void TFrmRelEntCompleto::defineTitulo(const QString& titulo)
{
    QRLblTitulo->texto = titulo;
    QRMdRel.titulo = titulo;
}

void TFrmRelEntCompleto::defineGrupo(const QString& coluna) { m_grupo = coluna; }

void TFrmRelEntCompleto::habilitaImpostos(bool sim)
{
    for (Elemento* e : {QRLblICMS, QRLblIPI, QRLblICMSSubs, QRDBIcms, QRDBIpi, QRDBIcmsSubs, QRDBTransportadora})
        e->visivel = sim;
    // The carrier's code prints at the carrier's place.
    QRLblNomeTransportadora->visivel = !sim;
}

bool TFrmRelEntCompleto::Preview() { return QRMdRel.visualiza(this); }
