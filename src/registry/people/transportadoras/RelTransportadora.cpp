#include "transportadoras/RelTransportadora.h"

#include "pessoas/RelatorioPessoa.h"

using namespace zv::rel;
using zv::cadastros::totalListados;

TFrmRelTransportadora::TFrmRelTransportadora(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelTransportadora"));
    setWindowTitle(QStringLiteral("Relatório de Transportadora"));
    QRMdRel.titulo = QStringLiteral("Relatório de Transportadoras");
    QRLblTitulo->texto = QStringLiteral("Relatório de Transportadoras");

    const double l = cartaPaisagem();

    struct Coluna {
        const char* titulo;
        const char* campo;
        double x, largura;
    };
    static const Coluna colunas[] = {{"Código", "cdPessoa", 0, 16},       {"Transportadora", "nmPessoa", 18, 72},
                                     {"Endereço", "nmLogradouro", 92, 72}, {"Bairro", "dsBairro", 166, 40},
                                     {"Cidade", "dsCidade", 208, 42},      {"Uf", "dsUf", 252, 7}};

    Banda& cabecalho = QRMdRel.banda(TipoBanda::CabecalhoColunas, 17);
    cabecalho.texto(0, 1, 16, 5, QStringLiteral("Filtro ->")).negrito().chamado(QStringLiteral("QRLabel1"));
    QRLblPessoa = &cabecalho.texto(18, 1, 70, 5, QString()).chamado(QStringLiteral("QRLblPessoa"));
    QRLblAtivo = &cabecalho.texto(92, 1, 60, 5, QString()).chamado(QStringLiteral("QRLblAtivo"));
    cabecalho.linha(0, 6.5, l, 6.5);
    Banda& detalhe = QRMdRel.banda(TipoBanda::Detalhe, 10);
    for (const Coluna& c : colunas) {
        const QString campo = QString::fromLatin1(c.campo);
        cabecalho.texto(c.x, 7, c.largura, 5, QString::fromUtf8(c.titulo)).negrito().chamado(QStringLiteral("QRLbl") + campo);
        detalhe.campo(c.x, 0, c.largura, 5, campo).chamado(QStringLiteral("QRDB") + campo);
    }
    // The documents' line: the kind's documents come with the row (the statement reads them).
    cabecalho.texto(18, 12, 72, 5, QStringLiteral("C.P.F/C.G.G.")).negrito().chamado(QStringLiteral("QRLblDocumento"));
    cabecalho.texto(92, 12, 72, 5, QStringLiteral("I.E./C.I.")).negrito().chamado(QStringLiteral("QRLblDocumento2"));
    QRLblCGC = &detalhe.campo(18, 5, 72, 5, QStringLiteral("dsDocumento")).chamado(QStringLiteral("QRLblCGC"));
    QRLblIE = &detalhe.campo(92, 5, 72, 5, QStringLiteral("dsDocumento2")).chamado(QStringLiteral("QRLblIE"));

    Banda& resumo = QRMdRel.banda(TipoBanda::Resumo, 8);
    resumo.linha(0, 1, l, 1);
    totalListados(resumo);
}
