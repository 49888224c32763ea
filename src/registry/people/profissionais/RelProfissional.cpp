#include "profissionais/RelProfissional.h"

using namespace zv::rel;

TFrmRelProfissional::TFrmRelProfissional(const ConsultaPreparada& lista, QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelProfissional"));
    setWindowTitle(QStringLiteral("Relatório dos Profissionais"));
    QRMdRel.titulo = QStringLiteral("Lista dos Profissionais");
    QRLblTitulo->texto = QStringLiteral("Lista dos Profissionais");
    const double l = QRMdRel.larguraUtil();

    lista.preparaEm(ADOQryRelDados);
    ADOQryRelDados.executa();

    struct Coluna {
        const char* titulo;
        const char* campo;
        const char* nome;
        double largura;
    };
    static const Coluna colunas[] = {
        {"Código", "Código", "Codigo", 14},  {"Nome", "Profissional", "Nome", 44}, {"Endereço", "Endereço", "Endereco", 40},
        {"Nº", "nrNumero", "Numero", 10},    {"Cidade", "Cidade", "Cidade", 26},   {"Bairro", "Bairro", "Bairro", 24},
        {"UF", "Estado", "Uf", 7},           {"Fone", "Fone", "Fone", 22},
    };
    Banda& cabecalho = QRMdRel.banda(TipoBanda::CabecalhoColunas, 7);
    Banda& detalhe = QRMdRel.banda(TipoBanda::Detalhe, 5);
    double x = 0;
    for (const Coluna& c : colunas) {
        const QString nome = QString::fromLatin1(c.nome);
        Elemento& titulo = cabecalho.texto(x, 1, c.largura, 5, QString::fromUtf8(c.titulo)).negrito();
        titulo.chamado(QStringLiteral("QRLbl") + nome);
        Elemento& valor = detalhe.campo(x, 0, c.largura, 5, QString::fromUtf8(c.campo)).chamado(QStringLiteral("QRDB") + nome);
        if (nome == QLatin1String("Codigo")) {
            titulo.aDireita();
            valor.aDireita();
        }
        x += c.largura + 1;
    }
    cabecalho.linha(0, 6.5, l, 6.5);
    Banda& resumo = QRMdRel.banda(TipoBanda::Resumo, 8);
    resumo.linha(0, 0.5, l, 0.5);
    resumo.texto(0, 2, 22, 5, QStringLiteral("Listados ->")).negrito().chamado(QStringLiteral("QRLblListados"));
    resumo.total(23, 2, 20, 5, Agregado::Contagem, QString()).chamado(QStringLiteral("QRExprListados"));
}
