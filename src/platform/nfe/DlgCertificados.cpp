#include "platform/nfe/DlgCertificados.h"
#include "platform/core/Erro.h"
#include "platform/nfe/ConfiguracaoComponente.h"
#include "platform/ui/Mensagens.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zv::nfe {
namespace {

QString diaDe(const QDateTime& d) { return d.isValid() ? d.toLocalTime().toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

std::optional<QString> pedeSenhaPadrao(QWidget* pai, const QString& arquivo)
{
    bool ok = false;
    const QString s = QInputDialog::getText(pai, QStringLiteral("Certificado digital"),
                                            QStringLiteral("Senha do certificado %1:").arg(QFileInfo(arquivo).fileName()),
                                            QLineEdit::Password, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return s;
}

} // namespace

TDlgCertificados::TDlgCertificados(const ConfiguracaoComponente& config, QWidget* pai)
    : QDialog(pai)
    , m_config(config)
{
    setObjectName(QStringLiteral("DlgCertificados"));
    setWindowTitle(QStringLiteral("Certificado digital"));
    auto* raiz = new QVBoxLayout(this);
    auto* pasta = new QLabel(QStringLiteral("Certificados A1 da pasta %1").arg(QDir::toNativeSeparators(config.pastaCertificados)), this);
    pasta->setObjectName(QStringLiteral("LblPasta"));
    pasta->setWordWrap(true);
    raiz->addWidget(pasta);
    m_tabela = new QTableWidget(0, 7, this);
    m_tabela->setObjectName(QStringLiteral("GrdCertificados"));
    m_tabela->setHorizontalHeaderLabels({QStringLiteral("Titular"), QStringLiteral("CNPJ"), QStringLiteral("Número de série"),
                                         QStringLiteral("Válido de"), QStringLiteral("Válido até"), QStringLiteral("Situação"),
                                         QStringLiteral("Arquivo")});
    m_tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabela->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabela->verticalHeader()->hide();
    m_tabela->horizontalHeader()->setStretchLastSection(true);
    raiz->addWidget(m_tabela, 1);
    m_aviso = new QLabel(this);
    m_aviso->setObjectName(QStringLiteral("LblAviso"));
    m_aviso->setWordWrap(true);
    raiz->addWidget(m_aviso);
    auto* botoes = new QDialogButtonBox(this);
    auto* escolher = botoes->addButton(QStringLiteral("&Escolher"), QDialogButtonBox::AcceptRole);
    escolher->setObjectName(QStringLiteral("BtnEscolher"));
    escolher->setDefault(true);
    botoes->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("BtnCancelar"));
    raiz->addWidget(botoes);
    connect(botoes, &QDialogButtonBox::accepted, this, [this] {
        if (escolhe(m_tabela->currentRow()))
            accept();
    });
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_tabela, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) {
        if (escolhe(linha))
            accept();
    });
    resize(860, 320);
    carrega();
}

void TDlgCertificados::carrega()
{
    m_itens = listaPastaCertificados(m_config.pastaCertificados, m_config.senhaCertificado);
    m_tabela->setRowCount(int(m_itens.size()));
    for (int i = 0; i < int(m_itens.size()); ++i) {
        const ItemPastaCertificados& it = m_itens[size_t(i)];
        const QString situacao = !it.lido ? QStringLiteral("Senha não informada") : it.vencido ? QStringLiteral("Vencido")
                                                                                              : QStringLiteral("Válido");
        const QStringList celulas{it.lido ? it.dados.nome : QString(), it.cnpj, it.dados.numeroSerie, diaDe(it.dados.validoDe),
                                  diaDe(it.dados.validoAte), situacao, QFileInfo(it.arquivo).fileName()};
        for (int c = 0; c < celulas.size(); ++c) {
            auto* item = new QTableWidgetItem(celulas[c]);
            if (it.vencido)
                item->setForeground(QColor(0x9c, 0x1c, 0x1c));
            m_tabela->setItem(i, c, item);
        }
    }
    m_tabela->resizeColumnsToContents();
    m_aviso->setText(m_itens.empty() ? QStringLiteral("Nenhum certificado A1 (.pfx ou .p12) nesta pasta: copie o arquivo do "
                                                      "certificado da empresa para ela.")
                                     : QString());
    if (!m_itens.empty() && m_tabela->currentRow() < 0)
        m_tabela->selectRow(0);
}

bool TDlgCertificados::escolhe(int linha)
{
    if (linha < 0 || linha >= int(m_itens.size()))
        return false;
    ItemPastaCertificados item = m_itens[size_t(linha)];
    if (!item.lido) {
        const auto pede = m_config.pedeSenha ? m_config.pedeSenha : pedeSenhaPadrao;
        const std::optional<QString> senha = pede(this, item.arquivo);
        if (!senha)
            return false;
        try {
            const CertificadoA1 c = abrePkcs12(item.arquivo, *senha);
            item.lido = true;
            item.dados = c.dados;
            item.cnpj = c.cnpj;
            item.vencido = c.vencido();
        } catch (const zv::Erro& e) {
            zv::mensagens().erro(e.mensagem());
            return false;
        }
        if (!item.vencido && m_config.guardaSenhaCertificado)
            m_config.guardaSenhaCertificado(item.arquivo, *senha);
    }
    if (item.vencido) {
        zv::mensagens().erro(QStringLiteral("O certificado \"%1\" venceu em %2 e não pode assinar documentos. Escolha um certificado "
                                            "válido.")
                                 .arg(item.dados.nome, diaDe(item.dados.validoAte)));
        carrega();
        return false;
    }
    m_escolhido = CertificadoNfe{item.dados.nome, item.dados.numeroSerie};
    return true;
}

std::optional<CertificadoNfe> escolheCertificadoDaPasta(QWidget* pai, const ConfiguracaoComponente& config)
{
    TDlgCertificados d(config, pai);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return d.escolhido();
}

} // namespace zv::nfe
