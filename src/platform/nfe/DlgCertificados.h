#pragma once
#include "platform/nfe/CertificadoA1.h"
#include "platform/nfe/NfeUtil.h"

#include <QDialog>
#include <optional>
#include <vector>

class QLabel;
class QTableWidget;

// The certificate chooser of the NF-e component: the A1 certificates of the workstation's
// certificate folder with holder, CNPJ, serial number and validity. A file whose password is not
// stored asks it when chosen (and keeps it in the secret store once it opens the file); an expired
// certificate is shown as such and cannot be chosen.
namespace zv::nfe {

struct ConfiguracaoComponente;

class TDlgCertificados : public QDialog {
public:
    TDlgCertificados(const ConfiguracaoComponente& config, QWidget* pai);
    // Chooses the row (what "Escolher" does): false when refused (password not given or wrong,
    // expired certificate), with the reason shown.
    bool escolhe(int linha);
    const std::optional<CertificadoNfe>& escolhido() const { return m_escolhido; }
    QTableWidget* tabela() const { return m_tabela; }

private:
    void carrega();
    const ConfiguracaoComponente& m_config;
    QTableWidget* m_tabela = nullptr;
    QLabel* m_aviso = nullptr;
    std::vector<ItemPastaCertificados> m_itens;
    std::optional<CertificadoNfe> m_escolhido;
};

// Shows the chooser; none when cancelled.
std::optional<CertificadoNfe> escolheCertificadoDaPasta(QWidget* pai, const ConfiguracaoComponente& config);

} // namespace zv::nfe
