#pragma once
#include <QString>

// An ICMS tax rate, keyed by its tribute code (rates in percent). An IPI rate uses vlValor alone.
class TAliquota {
public:
    const QString& dsCodTributacao() const { return m_dsCodTributacao; }
    void setdsCodTributacao(const QString& v) { m_dsCodTributacao = v; }
    double vlValor() const { return m_vlValor; }
    void setvlValor(double v) { m_vlValor = v; }
    const QString& dsFlag() const { return m_dsFlag; }
    void setdsFlag(const QString& v) { m_dsFlag = v; }
    double nrReducao() const { return m_nrReducao; }
    void setnrReducao(double v) { m_nrReducao = v; }
    double vlAliquotaReduzida() const { return m_vlAliquotaReduzida; }
    void setvlAliquotaReduzida(double v) { m_vlAliquotaReduzida = v; }

private:
    QString m_dsCodTributacao;
    double m_vlValor = 0;
    QString m_dsFlag;
    double m_nrReducao = 0;
    double m_vlAliquotaReduzida = 0;
};
