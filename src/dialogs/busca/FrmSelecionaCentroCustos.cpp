/*
 * Lets the user check cost centres and returns the choice through the caller's optional. Lista
 * reads the centres and hands description and code pairs to Preenche, with the codes to check;
 * Confirma or Sai then sets the result.
 */
#include "dialogs/busca/FrmSelecionaCentroCustos.h"

#include "domain/pessoas/NegCentroCusto.h"
#include "platform/ui/Guarda.h"

#include <QCheckBox>
#include <QVBoxLayout>

// `resultado` is held by reference, so the caller's optional must outlive the dialog;
// `checkedDefault` is copied.
TFormSelecionaCentroCustos::TFormSelecionaCentroCustos(QWidget* pai, const QString& tipoStatus,
                                                       std::optional<QList<TCentroCusto>>& resultado,
                                                       const std::optional<QList<TCentroCusto>>& checkedDefault)
    : TFormSeleciona(pai, QStringLiteral("Selecione os Centros de Custos"),
                     QStringLiteral(" Marca/Desm. Todos os Centros de Custo"), QStringLiteral("Sair"))
    , m_tipoStatus(tipoStatus)
    , m_resultado(resultado)
    , m_checkedDefault(checkedDefault)
{
    setObjectName(QStringLiteral("FormSelecionaCentroCustos"));
    chkAtivos = new QCheckBox(QStringLiteral("Listar Somente os Ativos"), this);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkAtivos->setChecked(true);
    areaExtra()->addWidget(chkAtivos);
    connect(chkAtivos, &QCheckBox::clicked, this, zv::guardado(this, [this] { Lista(); }));
    // Lista reads chkAtivos, so this first fill comes after the box exists and is checked.
    Lista();
}

void TFormSelecionaCentroCustos::Lista()
{
    QList<Registro> centros;
    for (const TCentroCusto& c :
         TNegCentroCusto::GetCentrosCustos(m_tipoStatus, chkAtivos->isChecked() ? QStringLiteral("1") : QString()))
        centros.append({c.dsCentroCusto(), c.cdCentroCusto()});
    QList<int> marcados;
    // No default list means that nothing starts checked.
    if (m_checkedDefault)
        for (const TCentroCusto& c : *m_checkedDefault)
            marcados << c.cdCentroCusto();
    Preenche(centros, marcados);
}

void TFormSelecionaCentroCustos::Confirma(const QList<int>& codigos)
{
    if (codigos.isEmpty()) {
        m_resultado.reset();
        return;
    }
    QList<TCentroCusto> centros;
    // Each code costs one load, and the result keeps the order of `codigos`.
    for (int codigo : codigos)
        centros.append(TNegCentroCusto::GetCentroCusto(codigo));
    m_resultado = centros;
}

void TFormSelecionaCentroCustos::Sai() { m_resultado.reset(); }
