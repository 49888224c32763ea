#include "funcionarios/RelFuncionario.h"

using namespace zv::rel;

TFrmRelFuncionario::TFrmRelFuncionario(const ConsultaPreparada& lista, QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelFuncionario"));
    setWindowTitle(QStringLiteral("Relatório de Funcionários"));
    QRMdRel.titulo = QStringLiteral("Relatório de Funcionários");
    QRLblTitulo->texto = QStringLiteral("Relatório de Funcionários");

    const double l = cartaPaisagem();

    lista.preparaEm(ADOQryRelDados);
    ADOQryRelDados.executa();

    struct Coluna {
        const char* titulo;
        const char* campo;
        const char* nome;
        double largura;
    };
    static const Coluna colunas[] = {
        {"Código", "Código", "Codigo", 16},     {"Funcionário", "Funcionario", "Funcionario", 58},
        {"Cargo", "Cargo", "Cargo", 28},        {"Endereço", "Endereço", "Endereco", 58},
        {"Bairro", "Bairro", "Bairro", 34},     {"Cidade", "Cidade", "Cidade", 36},
        {"Uf", "Estado", "Uf", 8},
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
        x += c.largura + 2;
    }
    cabecalho.linha(0, 6.5, l, 6.5);
    Banda& resumo = QRMdRel.banda(TipoBanda::Resumo, 8);
    resumo.linha(0, 0.5, l, 0.5);
    resumo.texto(0, 2, 22, 5, QStringLiteral("Listados ->")).negrito().chamado(QStringLiteral("QRLblListados"));
    resumo.total(23, 2, 20, 5, Agregado::Contagem, QString()).chamado(QStringLiteral("QRExprListados"));
}
