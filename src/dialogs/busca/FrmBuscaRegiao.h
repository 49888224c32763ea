#pragma once
#include "dialogs/busca/FormBuscaRegistro.h"
#include "domain/pessoas/Regiao.h"

#include <QPointer>
#include <optional>

// Regions ("Pesquisa de Região"): modes "Todos", "Código" (code prefix, chosen at opening) and
// "Região", no status box, no count.
class TFormBuscaRegiao : public TFormBuscaRegistro {
    Q_OBJECT
public:
    TFormBuscaRegiao(QWidget* pai, std::optional<TRegiao>& resultado);

protected:
    void Escolhe(int codigo) override;
    void Desiste() override { m_resultado.reset(); }

private:
    std::optional<TRegiao>& m_resultado;
};

// The open dialog (set by the search facade before showing it).
extern QPointer<TFormBuscaRegiao> FormBuscaRegiao;
