#include "reports/finance/duplicatas/FrmRelDuplicatas.h"

#include "frame/data/Conexoes.h"
#include "frame/session/Configuracao.h"
#include "platform/db/Relogio.h"
#include "receivables/renegociacao/RelDupliReformula.h"
#include "platform/text/CpfCnpj.h"

using namespace zv::rel;

namespace {

const QStringList Colunas{QStringLiteral("total"),      QStringLiteral("dsLancamento"), QStringLiteral("vlValor"),
                          QStringLiteral("dsDocumento"), QStringLiteral("dtVencimento"), QStringLiteral("dsObservacao"),
                          QStringLiteral("Extenso")};

} // namespace

TFormRelDuplicatas::TFormRelDuplicatas(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FormRelDuplicatas"));
    QuickRep1.titulo = QStringLiteral("Duplicatas");
    QuickRep1.definePapel(Papel::A4);
    QuickRep1.margens = QMarginsF(10, 10, 10, 10);
    QuickRep1.fontePadrao.setPointSizeF(9);

    const auto cfg = ConfiguracaoLoja().atual(ConexaoAtual());
    const QString empresa = cfg->texto(QStringLiteral("nmEmpresa"));
    const QString endereco = (cfg->texto(QStringLiteral("dsEndereco")) + QStringLiteral(", ") + cfg->texto(QStringLiteral("dsBairro"))
                              + QStringLiteral(",  ") + cfg->texto(QStringLiteral("dsCidade")) + QStringLiteral(", ")
                              + cfg->texto(QStringLiteral("dsUF")))
                                 .toUpper();
    const QString praca = cfg->texto(QStringLiteral("dsCidade")) + QStringLiteral(", ") + cfg->texto(QStringLiteral("dsUF"));
    const QDateTime agora = zv::db::Relogio::agoraEstacao();

    const double l = QuickRep1.larguraUtil();
    Banda& b = QuickRep1.banda(TipoBanda::Detalhe, 135);
    b.nome = QStringLiteral("QRBand1");
    b.retangulo(0, 0, l, 130, 0.3);
    b.texto(3, 2, l - 6, 6, empresa).negrito().tamanhoFonte(12).chamado(QStringLiteral("QRLblEmpresa"));
    b.texto(3, 9, l - 60, 5, QStringLiteral("Endereço: ") + endereco).chamado(QStringLiteral("QRLblEndereco"));
    b.texto(l - 55, 9, 52, 5, QStringLiteral("Tel.: ") + cfg->texto(QStringLiteral("dsTelefone"))).chamado(QStringLiteral("QRLblTelefone"));
    b.texto(3, 15, 90, 5, QStringLiteral("Impressão ") + agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    b.texto(l - 55, 15, 52, 5, QStringLiteral("Emissão ") + agora.date().toString(QStringLiteral("dd/MM/yyyy")));
    b.linha(0, 21, l, 21);

    b.texto(3, 23, 80, 5, QStringLiteral("Informações da Fatura")).negrito();
    b.texto(3, 29, 25, 5, QStringLiteral("Fatura R$"));
    b.campo(28, 29, 35, 5, QStringLiteral("total")).comMascara(QStringLiteral("#,##0.00")).chamado(QStringLiteral("QRDBTotal"));
    b.texto(68, 29, 20, 5, QStringLiteral("Número"));
    b.campo(88, 29, 40, 5, QStringLiteral("dsLancamento")).chamado(QStringLiteral("QRDBLancamento"));

    b.texto(3, 37, 80, 5, QStringLiteral("Informações da Duplicata")).negrito();
    b.texto(3, 43, 25, 5, QStringLiteral("Duplicata R$"));
    b.campo(28, 43, 35, 5, QStringLiteral("vlValor")).comMascara(QStringLiteral("#,##0.00")).chamado(QStringLiteral("QRDBValor"));
    b.texto(68, 43, 20, 5, QStringLiteral("Nº Ordem"));
    b.campo(88, 43, 40, 5, QStringLiteral("dsDocumento")).chamado(QStringLiteral("QRDBDocumento"));
    b.texto(130, 43, 22, 5, QStringLiteral("Vencimento"));
    b.campo(152, 43, 30, 5, QStringLiteral("dtVencimento")).comMascara(QStringLiteral("dd/mm/yyyy")).chamado(QStringLiteral("QRDBVencimento"));
    b.texto(3, 49, 12, 5, QStringLiteral("Obs"));
    b.campo(15, 49, l - 18, 5, QStringLiteral("dsObservacao")).chamado(QStringLiteral("QRDBObs"));
    b.linha(0, 56, l, 56);

    b.texto(3, 58, 80, 5, QStringLiteral("Informações do Sacado")).negrito();
    struct Rotulo {
        const char* titulo;
        const char* nome;
        double x, y, largura;
    };
    const Rotulo sacado[] = {{"Nome do Sacado:", "QRLblDevedor", 3, 64, 180},  {"Endereço:", "QRLblLogradouro", 3, 70, 120},
                             {"Complemento:", "QRLblComplemento", 125, 70, 60}, {"Município:", "QRLblCidade", 3, 76, 70},
                             {"Bairro:", "QRLblBairro", 75, 76, 50},            {"UF:", "QRLblUF", 125, 76, 60},
                             {"CPF/CNPJ:", "QRLblCPF", 3, 82, 70},              {"RG/IE:", "QRLblRG", 75, 82, 50},
                             {"CEP:", "QRLblCEP", 125, 82, 60}};
    for (const Rotulo& r : sacado) {
        b.texto(r.x, r.y, 29, 5, QString::fromUtf8(r.titulo)).negrito();
        b.texto(r.x + 29, r.y, r.largura - 29, 5, QString()).chamado(QString::fromLatin1(r.nome));
    }
    b.linha(0, 88, l, 88);
    b.texto(3, 90, 40, 5, QStringLiteral("Praça de Pagamento:")).negrito();
    b.texto(43, 90, l - 46, 5, praca).chamado(QStringLiteral("QRLblPraca"));
    b.texto(3, 96, 40, 5, QStringLiteral("Valor por Extenso")).negrito();
    b.campo(3, 101, l - 6, 9, QStringLiteral("Extenso")).chamado(QStringLiteral("QRMemoExtenso")).quebraLinha = true;
    b.linha(0, 111, l, 111);
    b.texto(3, 113, 60, 5, QStringLiteral("Data do Aceite"));
    b.texto(3, 119, 60, 5, QStringLiteral("Em ______/______/________"));
    b.linha(70, 123, 125, 123);
    b.texto(70, 124, 55, 5, QStringLiteral("Assinatura do Emitente")).centralizado();
    b.linha(130, 123, l - 3, 123);
    b.texto(130, 124, l - 133, 5, QStringLiteral("Assinatura do Sacado")).centralizado();
}

void TFormRelDuplicatas::preenche(const QList<zv::relfinanceiro::Duplicata>& duplicatas, const zv::relfinanceiro::DevedorDuplicata& d)
{
    Dados dados(Colunas);
    for (const auto& x : duplicatas)
        dados.acrescenta({x.total.paraDouble(), x.dsLancamento, x.valor.paraDouble(), x.dsDocumento, x.vencimento, x.observacao,
                          zv::receber::extensoDuplicata(x.valor)});
    QuickRep1.defineDados(dados);
    const std::pair<const char*, QString> sacado[] = {{"QRLblDevedor", d.nome},      {"QRLblLogradouro", d.logradouro},
                                                      {"QRLblComplemento", d.complemento}, {"QRLblCidade", d.cidade},
                                                      {"QRLblBairro", d.bairro},     {"QRLblUF", d.uf},
                                                      {"QRLblCPF", zv::documento::formataCpfCnpj(d.cpf)}, {"QRLblRG", d.rgBoleto()},
                                                      {"QRLblCEP", d.cep}};
    for (const auto& [nome, texto] : sacado)
        QuickRep1.elemento(QString::fromLatin1(nome))->texto = texto;
}

bool TFormRelDuplicatas::Preview() { return QuickRep1.visualiza(this); }

#include "moc_FrmRelDuplicatas.cpp"
