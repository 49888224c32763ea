#include "fiscal/nfe/CartaCorrecao.h"

#include "frame/forms/PecasTela.h"
#include "frame/session/EstadoLogin.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace zv::fiscal {

QString mensagemEnvioCartaCorrecao()
{
    return QStringLiteral("O envio da Carta de Correção Eletrônica é feito pelo componente de Nota Fiscal Eletrônica, "
                          "que nesta estação ainda não oferece essa operação.");
}

namespace {
QLineEdit* campoSomenteLeitura(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    return e;
}
} // namespace

TFrmCartaCorrecao::TFrmCartaCorrecao(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmCartaCorrecao"));
    setWindowTitle(QStringLiteral("Carta de Correção Eletrônica"));
    auto* raiz = new QVBoxLayout(this);
    auto* emitente = new QGroupBox(QStringLiteral("Emitente"), this);
    auto* dados = new QFormLayout(emitente);
    EdtRazaoSocial = campoSomenteLeitura(emitente, "EdtRazaoSocial");
    EdtLogradouro = campoSomenteLeitura(emitente, "EdtLogradouro");
    EdtNumero = campoSomenteLeitura(emitente, "EdtNumero");
    EdtBairro = campoSomenteLeitura(emitente, "EdtBairro");
    EdtCep = campoSomenteLeitura(emitente, "EdtCep");
    EdtTelefone = campoSomenteLeitura(emitente, "EdtTelefone");
    EdtUf = campoSomenteLeitura(emitente, "EdtUf");
    dados->addRow(QStringLiteral("Razão Social"), EdtRazaoSocial);
    dados->addRow(QStringLiteral("Logradouro"), EdtLogradouro);
    dados->addRow(QStringLiteral("Número"), EdtNumero);
    dados->addRow(QStringLiteral("Bairro"), EdtBairro);
    dados->addRow(QStringLiteral("CEP"), EdtCep);
    dados->addRow(QStringLiteral("Telefone"), EdtTelefone);
    dados->addRow(QStringLiteral("UF"), EdtUf);
    raiz->addWidget(emitente);

    auto* nota = new QFormLayout;
    EdtChave = new QLineEdit(this);
    EdtChave->setObjectName(QStringLiteral("EdtChave"));
    EdtChave->setMaxLength(44);
    EdtChave->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), EdtChave));
    EdtChave->setMinimumWidth(360);
    nota->addRow(QStringLiteral("Chave de acesso da NF-e"), EdtChave);
    MemoCorrecao = new QPlainTextEdit(this);
    MemoCorrecao->setObjectName(QStringLiteral("MemoCorrecao"));
    MemoCorrecao->setMinimumHeight(100);
    nota->addRow(QStringLiteral("Correção"), MemoCorrecao);
    raiz->addLayout(nota, 1);

    auto* rodape = new QHBoxLayout;
    BtnEnviar = new QPushButton(QStringLiteral("&Enviar"), this);
    BtnEnviar->setObjectName(QStringLiteral("BtnEnviar"));
    BtnSair = new QPushButton(QStringLiteral("&Sair"), this);
    BtnSair->setObjectName(QStringLiteral("BtnSair"));
    rodape->addWidget(BtnEnviar);
    rodape->addStretch();
    rodape->addWidget(BtnSair);
    raiz->addLayout(rodape);

    connect(BtnEnviar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnEnviarClick(); }));
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
    cria();
}

void TFrmCartaCorrecao::FormCreate()
{
    TTelaMdi::FormCreate();
    const TEstadoLogin& e = EstadoLogin();
    EdtRazaoSocial->setText(e.dsRazaoSocial.trimmed());
    EdtLogradouro->setText(e.dsLogradouro.trimmed());
    EdtNumero->setText(e.dsNumero.trimmed());
    EdtBairro->setText(e.dsBairro.trimmed());
    EdtCep->setText(e.dsCEP.trimmed());
    EdtTelefone->setText(e.dstelefone.trimmed());
    EdtUf->setText(e.dsUf.trimmed());
}

void TFrmCartaCorrecao::BtnEnviarClick() { zv::mensagens().avisa(mensagemEnvioCartaCorrecao()); }

} // namespace zv::fiscal

#include "moc_CartaCorrecao.cpp"
